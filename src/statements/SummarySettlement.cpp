/*
 * Works out what a party owes or is owed for one draw and turns the amounts into coloured cell
 * texts. settleDraw does the arithmetic on plain doubles, and FillSettlementGrids formats its
 * result and marks it by sign. Nothing is kept between calls.
 */
#include "statements/SummarySettlement.h"

#include "core/Numbers.h"
#include "statements/ReportGrid.h"

namespace tovak::statements {

bool takesCustomerSign(const QString& partyType) {
  return partyType == QStringLiteral("客戶") || partyType == QStringLiteral("代理");
}

SettlementAmounts settleDraw(double stake, double baseStake, double wins, double previous, const QString& partyType) {
  SettlementAmounts a;
  a.stake = stake;
  a.rise = stake - baseStake;
  a.wins = wins;
  // For a 客戶, stake 1000 and wins 1350 give -350, marked 付 later; a type outside the two gets
  // +350, marked 收.
  a.today = takesCustomerSign(partyType) ? stake - wins : wins - stake;
  a.previous = previous;
  a.total = a.today + previous;
  return a;
}

MarkedCell MarkAmount(const QString& text) { return {text, NumericValue(text) < 0 ? Red : Blue}; }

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
  // The sign is read back from the fine text, not from the double, so an amount whose text reads 0
  // stays blue and unmarked.
  g.today = MarkSettlementSign(fine(a.today), formats.AmountFormat);
  g.previous = MarkSettlementSign(fine(a.previous), formats.AmountFormat);
  g.total = MarkSettlementSign(fine(a.total), formats.AmountFormat);
  return g;
}

QString settlementDisplayFormat(const QString& amountFormat) {
  return amountFormat == QLatin1String("0") ? QStringLiteral("#,####") : QStringLiteral("#,###.##");
}

}  // namespace tovak::statements
