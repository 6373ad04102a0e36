#include "statements/SummarySettlement.h"

#include "core/Numbers.h"
#include "statements/ReportGrid.h"

namespace tovak::statements {

bool takesCustomerSign(const QString& partyType) {
  return partyType == QStringLiteral("客戶") || partyType == QStringLiteral("代理");
}

SettlementAmounts settleDraw(double stake, double baseStake, double wins, double previous,
                             const QString& partyType) {
  SettlementAmounts a;
  a.stake = stake;
  a.rise = stake - baseStake;
  a.wins = wins;
  a.today = takesCustomerSign(partyType) ? stake - wins : wins - stake;
  a.previous = previous;
  a.total = a.today + previous;
  return a;
}

MarkedCell MarkAmount(const QString& text) {
  return {text, NumericValue(text) < 0 ? Red : Blue};
}

MarkedCell MarkSettlementSign(const QString& text, const QString& amountFormat) {
  MarkedCell cell = MarkAmount(text);
  const double v = NumericValue(text);
  if (v > 0)
    cell.text = QStringLiteral("收:") + FormatNumber(v, amountFormat);
  else if (v < 0)
    cell.text = QStringLiteral("付:") + FormatNumber(v, amountFormat);
  return cell;
}

SettlementGrids FillSettlementGrids(const SettlementAmounts& a, const AmountFormats& formats) {
  const auto fine = [&](double v) { return FormatNumber(v, formats.AmountFormatFine); };
  SettlementGrids g;
  g.amounts = {MarkAmount(fine(a.stake)), MarkAmount(fine(a.rise)), MarkAmount(fine(a.wins))};
  g.today = MarkSettlementSign(fine(a.today), formats.AmountFormat);
  g.previous = MarkSettlementSign(fine(a.previous), formats.AmountFormat);
  g.total = MarkSettlementSign(fine(a.total), formats.AmountFormat);
  return g;
}

QString settlementDisplayFormat(const QString& amountFormat) {
  return amountFormat == QLatin1String("0") ? QStringLiteral("#,####") : QStringLiteral("#,###.##");
}

QString displayedAmount(const QString& text, const QString& displayFormat) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok) return text;
  const int point = displayFormat.indexOf(QLatin1Char('.'));
  const int decimals = point < 0 ? 0 : int(displayFormat.size() - point - 1);
  QString t = FormatNumber(v, QStringLiteral("0.") + QString(decimals, QLatin1Char('0')));
  if (decimals == 0) t = FormatNumber(v, QStringLiteral("0"));
  if (t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  }
  const bool negative = t.startsWith(QLatin1Char('-'));
  if (negative) t.remove(0, 1);
  qsizetype whole = t.indexOf(QLatin1Char('.'));
  if (whole < 0) whole = t.size();
  for (qsizetype i = whole - 3; i > 0; i -= 3) t.insert(i, QLatin1Char(','));
  return negative && t != QLatin1String("0") ? QLatin1Char('-') + t : t;
}

}  // namespace tovak::statements
