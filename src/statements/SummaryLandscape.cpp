/*
 * Builds the landscape statement table and its settlement from a customer's bets.
 * RenderStatementSummaryLandscape fills the heading, lays out the bet pages when asked, totals the
 * whole draw with ScanLandscapeBets, then adds the bets of the chosen range to table rows through
 * addBet. finishTable runs after the last bet, since it appends the totals row and blanks zeros.
 * The plan belongs to the caller and carries the layout from one call to the next, so a call
 * without relayout depends on an earlier one.
 */
#include "statements/SummaryLandscape.h"

#include <QStringList>

#include "core/Numbers.h"

namespace tovak::statements {

namespace {

constexpr int FullCarKind = 3;
constexpr int SpecialKind = 4;
constexpr std::uint32_t HeaderBack = 0xFFFFC0;
constexpr std::uint32_t EvenRowBack = 0xE0E0E0;
constexpr std::uint32_t TotalsBack = 0xC0FFFF;

QStringList headerRow(bool kindsRow) {
  QStringList row{QStringLiteral("頁碼")};
  for (int kind : landscapePairKinds()) {
    const QString& caption = summaryKindCaptions()[size_t(kind)];
    row << (kindsRow ? caption : QStringLiteral("支數")) << (kindsRow ? caption : QStringLiteral("中獎"));
  }
  return row;
}

QStringList emptyRow(const QString& first) {
  QStringList row{first};
  for (int c = 1; c < LandscapeColumns; ++c) row << QString();
  return row;
}

// Adds one bet's scaled figures to its bet page row, each sum brought to 4 places.
void addBet(QStringList& row, const SummaryBet& bet, const KindValues& p) {
  // Pair n fills columns 1 + 2n and 2 + 2n: pair 0 is 全車 (kind 3) in columns 1 and 2, pair 1 is 二星
  // (kind 0) in columns 3 and 4.
  for (int pair = 0; pair < SummaryKindCount; ++pair) {
    const size_t k = size_t(landscapePairKinds()[size_t(pair)]);
    QString& combos = row[1 + 2 * pair];
    QString& hits = row[2 + 2 * pair];
    combos = DecimalText(Round(NumericValue(combos) + bet.combos[k] * p[k] / 100, 4));
    hits = DecimalText(Round(NumericValue(hits) + bet.hits[k] * p[k] / 100, 4));
  }
}

void finishTable(LandscapePageModel& m, bool sixNumbers) {
  ReportGrid& g = m.table;
  QStringList totals = emptyRow(QStringLiteral("支數"));
  for (int c = 1; c < LandscapeColumns; ++c) {
    double sum = 0;
    for (int r = LandscapeHeaderRows; r < g.rowCount(); ++r) sum += NumericValue(g.text(r, c));
    totals[c] = DecimalText(sum);
  }
  g.rows.push_back(totals);
  // Columns 9 to 14 are pairs 4 to 6, which hold 特別號, 天二 and 天三. These numbers must follow any
  // change to landscapePairKinds.
  if (!sixNumbers)
    for (int c = 9; c <= 14; ++c) m.hiddenCols[size_t(c)] = true;
  for (int r = LandscapeHeaderRows; r < g.rowCount(); ++r)
    for (int c = 1; c < LandscapeColumns; ++c)
      if (g.text(r, c) == QStringLiteral("0")) g.cell(r, c).clear();
  const int totalsRow = g.rowCount() - 1;
  for (int c = 0; c < LandscapeColumns; ++c) {
    g.back[{0, c}] = g.back[{1, c}] = HeaderBack;
    for (int r = LandscapeHeaderRows; r < totalsRow; ++r)
      if (r % 2 == 0) g.back[{r, c}] = EvenRowBack;
    if (totalsRow % 2 == 0) g.back[{totalsRow, c}] = TotalsBack;
  }
}

}  // namespace

const std::array<int, SummaryKindCount>& landscapePairKinds() {
  static const std::array<int, SummaryKindCount> kinds{3, 0, 1, 2, 4, 5, 6, 7, 8, 9};
  return kinds;
}

double landscapeBetStake(const SummaryBet& bet, const KindValues& prices, const KindValues& p) {
  if (bet.text.contains(QStringLiteral("車"))) return bet.stake * p[FullCarKind] / 100;
  double stake = 0;
  if (bet.riseNote.isEmpty()) {
    for (size_t k = 0; k < SummaryKindCount; ++k) stake += bet.combos[k] * prices[k] * p[k] / 100;
    return stake;
  }
  const bool special = isSpecialNumberBet(bet);
  // A special bet gets zero rises here because specialRise joins its 特別號 term below; taking both
  // would charge the rise twice.
  const std::array<double, 3> rises = special ? std::array<double, 3>{} : comboRises(bet.riseNote);
  // The percentage scales just the rise: 10 combinations at 80 with a rise of 50 at 90% give 800 +
  // 45 = 845.
  for (size_t k = 0; k < 3; ++k) stake = (stake + bet.combos[k] * prices[k]) + rises[k] * p[k] / 100;
  for (size_t k = 3; k < SummaryKindCount; ++k) {
    double term = bet.combos[k] * prices[k];
    if (special && k == SpecialKind) term += specialRise(bet);
    stake += term * p[k] / 100;
  }
  return stake;
}

LandscapeTotals ScanLandscapeBets(const std::vector<SummaryBet>& bets, const KindValues& prices, const KindValues& p) {
  LandscapeTotals t;
  for (const SummaryBet& bet : bets) {
    for (size_t k = 0; k < SummaryKindCount; ++k) t.wins += bet.wins[k] * p[k] / 100;
    t.stake += landscapeBetStake(bet, prices, p);
  }
  return t;
}

LandscapePageModel RenderStatementSummaryLandscape(const SummarySource& source, const SummaryRequest& request,
                                                   SummaryPagePlan& plan) {
  const SummaryOptions& o = request.options;
  LandscapePageModel m;
  m.table.rows = {headerRow(true), headerRow(false)};
  const bool six = gameHasSpecialNumber(request.game);
  if (!headSummaryPage(m, source, request)) return m;
  const SummaryCustomer& customer = *source.customer;

  // The totals always cover every bet page of the draw; prices are read afresh each time.
  const KindValues p = percentValues(o.percentTexts);
  const KindValues prices = LoadSummaryUnitPrices(customer.prices);
  if (request.relayout) plan = PlanSummaryBetPages(source.bets, o.pageTotals);
  const LandscapeTotals totals = ScanLandscapeBets(source.bets, prices, p);

  const double pageValue = NumericValue(request.pageText);
  // Both bounds are checked before the cast, so a huge number cannot overflow; a value outside
  // them becomes 0, which plan.range answers with its default range.
  const long long n = pageValue >= 0.5 && pageValue <= 1e9 ? static_cast<long long>(Round(pageValue, 0)) : 0;
  const SummaryPageRange range = plan.range(n);
  if (plan.laidOut) {
    m.pageLabel = QStringLiteral("頁:") + request.pageText + QLatin1Char('/') + QString::number(plan.total());
    m.totalPagesLabel = QStringLiteral("總頁數:") + QString::number(plan.total());
    m.rangeLabel = QStringLiteral(" %1- %2").arg(range.first).arg(range.last);
  }
  for (const SummaryBet& bet : source.bets) {
    if (bet.page < range.first || bet.page > range.last) continue;
    m.pageNumber = summaryPageText(bet.page);
    ReportGrid& g = m.table;
    // Only the last row is compared, so the bets of a page must stand together; a page that came
    // back later would get a second row. The row count test keeps the header rows out of the
    // comparison.
    if (g.rowCount() > LandscapeHeaderRows && NumericValue(g.rows.back()[0]) == bet.page) {
      addBet(g.rows.back(), bet, p);
    } else {
      m.hasRows = true;
      g.rows.push_back(emptyRow(m.pageNumber));
      addBet(g.rows.back(), bet, p);
    }
  }

  m.lastPage = plan.laidOut && pageValue >= plan.total();
  // The same stake serves as both amounts here; the portrait summary passes settleDraw a separate
  // base.
  if (m.lastPage)
    m.settlement = FillSettlementGrids(
        settleDraw(totals.stake, totals.stake, totals.wins, source.previousBalance, customer.type), request.formats);
  finishTable(m, six);
  if (o.percents) m.noteText = adjustmentNote(o.percentTexts);
  return m;
}

}  // namespace tovak::statements
