/*
 * Works out the daily statement one game at a time. Each call of RenderDailyStatementSection
 * tallies a game's bets into a grid of texts, adds the game to the running day figures and
 * rebuilds the day's totals, so the last call leaves the final ones. The cells are both the
 * display and the accumulators, which is why merging, marking and blanking wait until the sums are
 * taken. finishDailyStatement then runs once, after the last section.
 */
#include "statements/DailySection.h"

#include "core/Numbers.h"

namespace tovak::statements {
namespace {

using Row = BetKindSummary::Row;

// Adds a value rounded to `each` decimals into a cell, the sum rounded to `sum` decimals.
void addPlain(QString& cell, double value, int each, int sum) {
  // Rounds twice, first the value and then the sum. With 2 and 3 decimals, a cell of 1.5 plus
  // 0.333 becomes 1.5 + 0.33 = 1.83.
  cell = DecimalText(Round(NumericValue(cell) + Round(value, each), sum));
}

void tally(BetKindSummary& s, const UnitPrices& prices, const DailyBet& bet, const QString& fine) {
  for (int k = 1; k <= DailyKinds; ++k) {
    const size_t i = size_t(k - 1);
    if (bet.combos[i]) addPlain(s.rows[Row::Combos][k], *bet.combos[i], 2, 3);
    if (bet.hits[i]) addPlain(s.rows[Row::WinCombos][k], *bet.hits[i], 2, 3);
    if (bet.amounts[i]) addPlain(s.rows[Row::Wins][k], *bet.amounts[i], 2, 2);
  }
  for (int k = 1; k <= DailyKinds; ++k) {
    const auto& combos = bet.combos[size_t(k - 1)];
    if (!combos) continue;
    QString& cell = s.rows[Row::Stakes][k];
    // The stake at the plain price, without any rise. The sum is read back from the formatted
    // cell, so the fine format limits the precision carried to the next bet.
    cell = FormatNumber(NumericValue(cell) + Round(prices[size_t(k - 1)] * *combos, 3), fine);
  }
  for (int k = 1; k <= 3; ++k)
    if (bet.reduced[size_t(k - 1)]) addPlain(s.rows[Row::Reduced][k], *bet.reduced[size_t(k - 1)], 1, 3);
}

void colourRow(ReportGrid& grid) {
  // Column 0 holds no figure and is skipped. Zero counts as not negative and turns blue.
  for (int c = 1; c < int(grid.rows[1].size()); ++c) grid.fore[{1, c}] = NumericValue(grid.text(1, c)) < 0 ? Red : Blue;
}

QString numbersLabel(const std::optional<DailyDraw>& draw) {
  QString label = QStringLiteral("開獎號碼:");
  if (!draw) return label;
  QStringList numbers;
  for (const auto& n : draw->numbers)
    if (n) numbers << *n;
  return label + numbers.join(QLatin1Char(','));
}

}  // namespace

const QStringList& BetKindSummary::headers() {
  static const QStringList h{"項目", "二星", "三星", "四星", "全車", "特別號", "天二", "天三", "台號", "特尾", "反轉"};
  return h;
}

const QStringList& BetKindSummary::labels() {
  static const QStringList l{"合計碰數", "單價", "下注金額", "中獎碰數", "降倍碰數", "中獎金額"};
  return l;
}

BetKindSummary BetKindSummary::zeros() {
  BetKindSummary s;
  for (const QString& label : labels()) {
    // Cell 0 is the label, so kind k sits in column k while the arrays of a bet hold it at k - 1.
    QStringList row(DailyKinds + 1, QStringLiteral("0"));
    row[0] = label;
    s.rows.push_back(row);
  }
  return s;
}

double BetKindSummary::value(int row, int kind) const { return NumericValue(rows[size_t(row)][kind]); }

void RenderDailyStatementSection(DailyStatement& st, GameKind game, const std::optional<DailyDraw>& draw,
                                 const UnitPrices& prices, const std::vector<DailyBet>& bets,
                                 const DailySettings& settings) {
  const AmountFormats& f = settings.formats;
  DailySection sec;
  sec.game = game;
  sec.summary = BetKindSummary::zeros();
  auto& s = sec.summary;

  // Replaces the whole label, so the last section whose draw has a date decides what the statement
  // shows.
  if (draw && draw->date) st.dateLabel = QStringLiteral("開獎日期:") + *draw->date;
  if (draw && draw->weekday) st.weekdayLabel = QStringLiteral("星期(") + *draw->weekday + QLatin1Char(')');
  sec.numbersLabel = numbersLabel(draw);
  for (int k = 1; k <= DailyKinds; ++k)
    s.rows[Row::Prices][k] = FormatNumber(prices[size_t(k - 1)], f.AmountFormatFine);

  for (const DailyBet& bet : bets) {
    if (bet.stake) sec.stake += *bet.stake;
    tally(s, prices, bet, f.AmountFormatFine);
    if (bet.wins) sec.win += *bet.wins;
    // Formatted after each bet rather than once at the end, so the rounding follows the order of
    // the bets.
    sec.win = ThroughFormat(sec.win, f.AmountFormatFine);
  }

  // What the rises added: the stake as charged less the combinations at the plain prices.
  double plain = 0;
  // Has to be summed before the merge below, which adds kind 4 into kind 1 and would count it
  // twice. A charged stake of 1050 against 1000 at plain prices gives a rise of 50.
  for (int k = 1; k <= DailyKinds; ++k) plain += s.value(Row::Stakes, k);
  sec.rise = ThroughFormat(sec.stake - plain, f.AmountFormat);

  st.dayWin += sec.win;
  st.dayStake += sec.stake;
  // Stakes 1000 and wins 1500 give -500 on the stake side and 500 on the other.
  const double sign = st.stakeSide ? 1 : -1;
  const auto amount = [&](double v) { return FormatNumber(v, f.AmountFormat); };
  sec.totals.rows = {{"", "下注金額", "漲價差額", "中獎金額", "應收應付"},
                     {"", amount(sec.stake), amount(sec.rise), amount(sec.win), amount(sign * (sec.stake - sec.win))}};
  const double day = sign * (st.dayStake - st.dayWin);
  const double due = day + st.previousBalance;
  // Resets the whole grid, so no colours of the section before remain.
  st.dayTotals = {};
  st.dayTotals.rows = {
      {"", "下注總金額", "中獎總金額", "本日合計", "前期應收", "合計應收"},
      {"", amount(st.dayStake), amount(st.dayWin), amount(day), DecimalText(st.previousBalance), amount(due)}};

  // Unit prices can't be added and are left out. Column 4 keeps its own figures.
  if (settings.mergeTwoStar)
    for (int r = 0; r < int(s.rows.size()); ++r)
      if (r != Row::Prices) s.rows[size_t(r)][1] = DecimalText(Round(s.value(r, 1) + s.value(r, 4), 2));

  colourRow(sec.totals);
  colourRow(st.dayTotals);
  // Marked only after colouring, once the cell needs no more sums: -500 for the day and 200 from
  // before show -300 with 付. Zero gets 收.
  QString& mark = st.dayTotals.cell(1, 5);
  mark += NumericValue(mark) < 0 ? QStringLiteral("付") : QStringLiteral("收");

  for (auto& row : s.rows)
    for (int k = 1; k <= DailyKinds; ++k)
      if (NumericValue(row[k]) == 0) row[k].clear();
  st.sections.push_back(std::move(sec));
}

void finishDailyStatement(DailyStatement& st, const DailySettings& settings) {
  const AmountFormats& f = settings.formats;
  // A whole-number format of "0" would drop the decimals of the stakes, so the fine format is used
  // in that case.
  const QString& again = f.AmountFormat != QLatin1String("0") ? f.AmountFormat : f.AmountFormatFine;
  for (auto& sec : st.sections) {
    auto& rows = sec.summary.rows;
    if (!settings.opening)
      for (int k = 1; k <= DailyKinds; ++k) {
        // Cells blanked as zero stay blank.
        QString& cell = rows[Row::Stakes][k];
        if (!cell.isEmpty()) cell = FormatNumber(NumericValue(cell), again);
      }
    // Must come last: the rows below move up, and the Row values after Prices no longer match. A
    // second call would drop the stakes row instead.
    if (!settings.showPrices) rows.erase(rows.begin() + Row::Prices);
  }
}

int dailySectionTop(int section) { return section * DailySectionStep; }

int dailyDayGridTop(const DailyStatement& st) {
  if (st.sections.empty()) return DailyDayGridDesignTop;
  // The day grid sits right under the last section's totals: with two sections 3120 + 3120 + 615 =
  // 6855.
  return dailySectionTop(int(st.sections.size()) - 1) + DailyTotalsTop + DailyTotalsHeight;
}

QString dailyColumnFormat(int column, const QString& amountFormat) {
  return column == 5 ? QStringLiteral("#,###.##") : gridNumberFormat(amountFormat);
}

}  // namespace tovak::statements
