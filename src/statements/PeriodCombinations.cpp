#include "statements/PeriodCombinations.h"

#include <cmath>

#include "core/FileNames.h"
#include "core/Numbers.h"

namespace tovak::statements {

namespace {

constexpr int FirstKindColumn = 3;
constexpr int TotalColumn = 13;
constexpr int FullCarKind = 3;

double value(const QString& cell) { return NumericValue(cell); }
QString number(double x) { return DecimalText(x); }

QStringList emptyRow() {
  QStringList row;
  for (int c = 0; c < PeriodGridColumns; ++c) row << QString();
  return row;
}

void appendLabelled(ReportGrid& g, const QString& first, const QString& second) {
  QStringList row = emptyRow();
  row[1] = first;
  row[2] = second;
  g.rows.push_back(row);
}

void appendTrio(ReportGrid& g, const QString& period) {
  for (const QString& label : {QStringLiteral("下注"), QStringLiteral("中獎"), QStringLiteral("降中")})
    appendLabelled(g, period, label);
}

// Adds a kind's weighted figure to a cell and to the row's 總碰數, 4 places at each addition.
void addKind(QStringList& row, int kind, double x) {
  QString& cell = row[FirstKindColumn + kind];
  cell = number(Round(value(cell) + x, 4));
  QString& total = row[TotalColumn];
  total = number(Round(value(total) + x, 4));
}

// 二星全車合併: the row's 全車 moves into 二星; 總碰數 stays.
void mergeFullCar(QStringList& row) {
  QString& two = row[FirstKindColumn];
  two = number(Round(value(two) + value(row[FirstKindColumn + FullCarKind]), 4));
  row[FirstKindColumn + FullCarKind] = QStringLiteral("0");
}

// The stake of a bet row: a 全車 bet at its stored amount, any other at the unit prices.
double rowStake(const PeriodBet& bet, const KindValues& prices, const KindValues& p) {
  if (bet.text.contains(QStringLiteral("車"))) return bet.stake * p[FullCarKind] / 100;
  double stake = 0;
  for (int k = 0; k < SummaryKindCount; ++k) stake += bet.combos[size_t(k)] * prices[size_t(k)] * p[size_t(k)] / 100;
  return stake;
}

// One bet row into the last trio: its 下注, 中獎 and 降中 figures; plain gets the draw's 下注
// sums before 二星全車合併.
void addBetToTrio(ReportGrid& g, const PeriodBet& bet, const KindValues& p, bool mergeFull, KindValues& plain) {
  const int last = g.rowCount() - 1;
  QStringList& placed = g.rows[size_t(last - 2)];
  QStringList& hit = g.rows[size_t(last - 1)];
  QStringList& reduced = g.rows[size_t(last)];
  for (int k = 0; k < SummaryKindCount; ++k) {
    const double a = bet.combos[size_t(k)] * p[size_t(k)] / 100;
    addKind(placed, k, a);
    double& sum = plain[size_t(k)];
    sum = Round(sum + a, 4);
  }
  if (mergeFull) mergeFullCar(placed);
  for (int k = 0; k < SummaryKindCount; ++k) addKind(hit, k, bet.hits[size_t(k)] * p[size_t(k)] / 100);
  if (mergeFull) mergeFullCar(hit);
  for (int k = 0; k < 3; ++k) {
    if (!bet.reduced[size_t(k)]) continue;
    const double r = *bet.reduced[size_t(k)] * p[size_t(k)] / 100;
    QString& cell = reduced[FirstKindColumn + k];
    cell = number(Round(value(cell) + r, 4));
    // The total is cut to 3 places before the addition and not after it.
    QString& total = reduced[TotalColumn];
    total = number(Round(value(total), 3) + Round(r, 4));
  }
}

// The rows per draw, with the stake and win totals. The 下注 sums before 二星全車合併 are kept
// apart, one per draw: the merge only changes what is shown, so the list stake still prices
// 全車 at the 全車 price.
std::vector<KindValues> appendDrawRows(PeriodReportModel& m, const std::vector<PeriodBet>& bets, const KindValues& p,
                                       bool mergeFull) {
  ReportGrid& g = m.drawGrid;
  std::vector<KindValues> plainCombos;
  QString current = bets.empty() ? QString() : bets.front().period;
  appendTrio(g, current);
  plainCombos.push_back({});
  for (const PeriodBet& bet : bets) {
    if (bet.period != current) {
      current = bet.period;
      appendTrio(g, current);
      plainCombos.push_back({});
    }
    for (int k = 0; k < SummaryKindCount; ++k) m.winTotal += bet.wins[size_t(k)] * p[size_t(k)] / 100;
    m.stakeTotal += rowStake(bet, m.unitPrices, p);
    addBetToTrio(g, bet, p, mergeFull, plainCombos.back());
  }
  return plainCombos;
}

// Totals rows, 2 places at every addition; gives the 下注 totals before 二星全車合併.
KindValues appendTotalsRows(ReportGrid& g, const std::vector<KindValues>& plainCombos) {
  const int trios = (g.rowCount() - 1) / 3;
  for (const QString& label : {QStringLiteral("下注合計"), QStringLiteral("中獎合計"), QStringLiteral("降中合計")})
    appendLabelled(g, label, label);
  const int totals = g.rowCount() - 3;
  KindValues plainTotals{};
  for (int t = 0; t < trios; ++t)
    for (int i = 0; i < 3; ++i)
      for (int c = FirstKindColumn; c < TotalColumn; ++c) {
        QString& sum = g.cell(totals + i, c);
        sum = number(Round(value(sum) + value(g.text(1 + 3 * t + i, c)), 2));
        if (i == 0) {
          double& plain = plainTotals[size_t(c - FirstKindColumn)];
          plain = Round(plain + plainCombos[size_t(t)][size_t(c - FirstKindColumn)], 2);
        }
      }
  return plainTotals;
}

void appendUnitPriceRow(ReportGrid& g, const KindValues& prices, const QString& format) {
  appendLabelled(g, QStringLiteral("單價"), QStringLiteral("單價"));
  for (int k = 0; k < SummaryKindCount; ++k)
    g.cell(g.rowCount() - 1, FirstKindColumn + k) = FormatNumber(prices[size_t(k)], format);
}

// The stake at unit prices, the price rise and the amounts with their colours.
void fillAmounts(PeriodReportModel& m, const KindValues& plainTotals, const QString& format) {
  for (int k = 0; k < SummaryKindCount; ++k) m.listStake += plainTotals[size_t(k)] * m.unitPrices[size_t(k)];
  m.rise = m.stakeTotal - m.listStake;
  m.amounts[0].text = FormatNumber(m.stakeTotal - m.rise, format);
  m.amounts[1].text = FormatNumber(m.rise, format);
  m.amounts[2].text = FormatNumber(m.winTotal, format);
  // The difference of the amounts as shown.
  m.amounts[3].text = FormatNumber(value(m.amounts[0].text) - value(m.amounts[2].text), format);
  for (int c = 0; c < 3; ++c) m.amounts[size_t(c)].colour = value(m.amounts[size_t(c)].text) < 0 ? Red : Blue;
}

// Columns of the kinds the game lacks; 全車 while it is merged into 二星.
void hideColumns(PeriodReportModel& m, const PeriodOptions& options) {
  const bool fiveNumbers = options.game == GameKind::Jin539 || options.game == GameKind::TianTianLe;
  for (int c : {7, 8, 9}) m.hiddenCols[size_t(c)] = fiveNumbers;
  m.hiddenCols[PeriodFullCarColumn] = options.mergeFullCar;
}

// Zeros show blank.
void blankZeros(ReportGrid& g) {
  for (int r = 1; r < g.rowCount(); ++r)
    for (int c = FirstKindColumn; c <= TotalColumn; ++c)
      if (value(g.text(r, c)) == 0) g.cell(r, c).clear();
}

// The page: the draw grid as high as with its unit-price row, the amounts under it.
void layOutPage(PeriodReportModel& m, bool showUnitPrices) {
  m.drawGridHeightTwips = (m.drawGrid.rowCount() + 1) * PeriodRowTwips;
  m.amountGridTopTwips = PeriodGridTop + m.drawGridHeightTwips;
  if (!showUnitPrices) m.drawGrid.rows.pop_back();
  m.pageHeightTwips = m.amountGridTopTwips + PeriodAmountGridTwips;
  m.scrollMaximum = std::llrint(std::nearbyint(m.pageHeightTwips / 15.0));
}

}  // namespace

QStringList periodGridHeader() {
  QStringList header{QString(), QStringLiteral("期別"), QStringLiteral("--")};
  for (const char* k : {"二星", "三星", "四星", "全車", "特別號", "天二", "天三", "台號", "特三尾", "反轉"})
    header << QString::fromUtf8(k);
  header << QStringLiteral("總碰數");
  return header;
}

PeriodReportModel RenderPeriodCombinationReport(const std::vector<PeriodBet>& bets, const KindValues& storedPrices,
                                                const PeriodOptions& options) {
  PeriodReportModel m;
  ReportGrid& g = m.drawGrid;
  g.rows.push_back(periodGridHeader());
  const KindValues p = percentValues(options.percentTexts);
  m.unitPrices = LoadSummaryUnitPrices(storedPrices);
  const std::vector<KindValues> plainCombos = appendDrawRows(m, bets, p, options.mergeFullCar);
  const KindValues plainTotals = appendTotalsRows(g, plainCombos);
  appendUnitPriceRow(g, m.unitPrices, options.formats.AmountFormatFiner);
  fillAmounts(m, plainTotals, options.formats.AmountFormat);
  hideColumns(m, options);
  blankZeros(g);
  layOutPage(m, options.unitPrices);
  return m;
}

QString periodPageFileName(const QString& customer, const QString& start, const QString& end) {
  return safeFileNamePart(customer) + QLatin1Char('@') + safeFileNamePart(start) + QLatin1Char('~') +
         safeFileNamePart(end) + QStringLiteral("_期間碰數查詢.BMP");
}

}  // namespace tovak::statements
