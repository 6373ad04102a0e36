// The daily statement's sections: kind summary, prices, totals, marks and the page places.
#include <gtest/gtest.h>

#include "statements/DailySection.h"

namespace tovak::statements {
namespace {

using Row = BetKindSummary::Row;
// Kind numbers count from 1 because they are also the column in a summary row, where column 0
// holds the row label. The arrays of a bet and the price list count from 0, so they take kind - 1:
// Reverse is column 10 but p[9].
constexpr int TwoStar = 1, FullCar = 4, SkyTwo = 6, SkyThree = 7, Reverse = 10;

DailySettings plainBook(bool showPrices = true) {
  DailySettings s;
  s.showPrices = showPrices;
  return s;
}
DailySettings wideBook(bool opening) {
  DailySettings s = plainBook();
  s.formats = AmountFormats::forProfile(true);
  s.opening = opening;
  return s;
}

DailyBet bet(double stake, double wins) {
  DailyBet b;
  b.stake = stake;
  b.wins = wins;
  return b;
}
// The kind must be 1 or more, since 0 - 1 cast to size_t becomes a huge index past the end of the
// array.
DailyBet combos(int kind, double n) {
  DailyBet b;
  b.combos[size_t(kind - 1)] = n;
  return b;
}

// With the default of 0 no kind has a price, so tests of stakes, wins and balances are not touched
// by list prices.
std::array<double, DailyKinds> prices(double all = 0) {
  std::array<double, DailyKinds> p;
  p.fill(all);
  return p;
}

DailyDraw draw539() {
  return {
      QString("113/05/07"), QString("二"), {QString("03"), QString("11"), QString("17"), QString("25"), QString("38")}};
}

// One section rendered and finished, as the page shows it.
DailyStatement render(const std::vector<DailyBet>& bets, const std::array<double, DailyKinds>& p,
                      const DailySettings& settings, bool stakeSide = true, double previous = 0) {
  // The statement is filled by hand in place of a database lookup. The section has to be rendered
  // before finishDailyStatement, which builds the day's totals from the sections already in st.
  DailyStatement st;
  st.found = true;
  st.stakeSide = stakeSide;
  st.previousBalance = previous;
  RenderDailyStatementSection(st, GameKind::Jin539, draw539(), p, bets, settings);
  finishDailyStatement(st, settings);
  return st;
}

// Reads the first section only. The at() on both vectors throws when a section or row is absent,
// so a missing row fails the test instead of reading past the end.
QString cell(const DailyStatement& st, int row, int kind) {
  return st.sections.at(0).summary.rows.at(size_t(row)).at(kind);
}

TEST(DailySummary, TalliesRoundAndFormatAsWritten) {
  DailyBet reverse = combos(Reverse, 4);
  DailyBet fine = combos(TwoStar, 0.125);
  struct Case {
    const char* what;
    std::vector<DailyBet> bets;
    DailySettings settings;
    int row, kind;
    QString shown;
  } cases[] = {
      {"10 and 6 二星 combinations",
       {combos(TwoStar, 10), combos(TwoStar, 6)},
       plainBook(),
       Row::Combos,
       TwoStar,
       "16"},
      {"0.125 combinations add 0.12", {fine}, plainBook(), Row::Combos, TwoStar, "0.12"},
      {"反轉 4 x 25, one decimal", {reverse}, plainBook(), Row::Stakes, Reverse, "100.0"},
      {"反轉 4 x 25, wide, opening page", {reverse}, wideBook(true), Row::Stakes, Reverse, "100.000"},
      {"反轉 4 x 25, wide, after a list click", {reverse}, wideBook(false), Row::Stakes, Reverse, "100.00"},
  };
  // Only 反轉 gets a price, so its stake cell is 4 x 25 = 100 and the cases differ just in the
  // number of decimals. The 0.125 case lies exactly on a half and goes to the even digit, 0.12.
  for (const auto& c : cases) {
    auto p = prices(0);
    p[Reverse - 1] = 25;
    EXPECT_EQ(cell(render(c.bets, p, c.settings), c.row, c.kind), c.shown) << c.what;
  }
}

TEST(DailySummary, PerBetRoundingOfHitsReductionsAndWins) {
  DailyBet a, b;
  a.hits[0] = 1.005;     // 2 decimals per bet: 1 (the binary value lies below the half)
  b.hits[0] = 0.125;     // 0.12
  a.reduced[0] = 0.25;   // 1 decimal per bet, half to even: 0.2
  b.reduced[0] = 0.35;   // 0.3 or 0.4 by the binary value; 0.35 lies below: 0.3
  a.amounts[0] = 0.125;  // 0.12
  b.amounts[0] = 2.5;
  const auto st = render({a, b}, prices(0), plainBook());
  // The sums are of figures already rounded: 1 + 0.12 = 1.12, 0.2 + 0.3 = 0.5 and 0.12 + 2.5 =
  // 2.62. Adding first and rounding afterwards would give 1.13 and 0.6 in the first two rows.
  EXPECT_EQ(cell(st, Row::WinCombos, TwoStar), "1.12");
  EXPECT_EQ(cell(st, Row::Reduced, TwoStar), "0.5");
  EXPECT_EQ(cell(st, Row::Wins, TwoStar), "2.62");
}

TEST(DailySummary, WinTotalPassesTheFineFormatAfterEveryBet) {
  // The running total is brought to one decimal after a bet is added: 12.34 becomes 12.3, then
  // 12.3 + 0.06 = 12.36 becomes 12.4.
  EXPECT_DOUBLE_EQ(render({bet(0, 12.34)}, prices(), plainBook()).sections[0].win, 12.3);
  EXPECT_DOUBLE_EQ(render({bet(0, 12.34), bet(0, 0.06)}, prices(), plainBook()).sections[0].win, 12.4);
}

TEST(DailySummary, PricesShowWithTheFineFormatAndZeroCellsAreEmpty) {
  auto p = prices(80);
  p[SkyTwo - 1] = 0;
  DailyBet b = combos(TwoStar, 10);
  b.hits[0] = 1;
  b.amounts[0] = 5;
  b.reduced[0] = 1;
  const auto plain = render({b}, p, plainBook());
  EXPECT_EQ(cell(plain, Row::Prices, TwoStar), "80.0");
  EXPECT_EQ(cell(plain, Row::Prices, SkyTwo), "");
  EXPECT_EQ(cell(render({b}, p, wideBook(true)), Row::Prices, TwoStar), "80.000");
  // 特 kinds without bets stay blank even with a price: SkyThree is priced at 80 here, but has no
  // combinations, so its stake is a blank cell and not 0.
  for (int row : {Row::Combos, Row::Stakes, Row::WinCombos, Row::Wins})
    EXPECT_EQ(cell(plain, row, SkyThree), "") << row;
  // The bet has a reduced count for 二星 alone, so the later kinds must show blanks. The count
  // itself reads 1, without the decimals that a price gets.
  for (int k = 4; k <= 10; ++k) EXPECT_EQ(cell(plain, Row::Reduced, k), "") << k;
  EXPECT_EQ(cell(plain, Row::Reduced, TwoStar), "1");
}

TEST(DailySummary, PricesRowDroppedUnlessShown) {
  const auto hidden = render({combos(TwoStar, 1)}, prices(1), plainBook(false));
  // The size is asserted first because the labels below are compared as a whole list. Without the
  // price row five rows remain, and their order must not change.
  ASSERT_EQ(hidden.sections[0].summary.rows.size(), 5u);
  QStringList labels;
  for (const auto& r : hidden.sections[0].summary.rows) labels << r[0];
  EXPECT_EQ(labels, (QStringList{"合計碰數", "下注金額", "中獎碰數", "降倍碰數", "中獎金額"}));
  EXPECT_EQ(render({combos(TwoStar, 1)}, prices(1), plainBook(true)).sections[0].summary.rows.size(), 6u);
}

TEST(DailySummary, TwoStarMergeAddsFullCarButKeepsItsColumnPricesAndTotals) {
  DailyBet b = combos(TwoStar, 10);
  b.combos[FullCar - 1] = 39;
  // 490 is exactly the list price of both kinds, 10 x 10 + 39 x 10, so the rise is 0. If the
  // merged 49 were priced and 全車 priced again, the list would come to 880 and the rise to -390.
  b.stake = 490;
  auto p = prices(0);
  p[TwoStar - 1] = 10;
  p[FullCar - 1] = 10;
  DailySettings merged = plainBook();
  merged.mergeTwoStar = true;
  const auto st = render({b}, p, merged);
  EXPECT_EQ(cell(st, Row::Combos, TwoStar), "49");
  EXPECT_EQ(cell(st, Row::Combos, FullCar), "39");
  EXPECT_EQ(cell(st, Row::Prices, TwoStar), "10.0");
  // The difference is taken before the merge: merging changes no amount.
  EXPECT_EQ(st.sections[0].totals.text(1, 2), render({b}, p, plainBook()).sections[0].totals.text(1, 2));
  EXPECT_EQ(st.sections[0].totals.text(1, 2), "0");
}

TEST(DailySummary, RiseDifferenceIsStakeLessPlainPrices) {
  DailyBet b = combos(TwoStar, 10);
  b.stake = 850;  // 10 combinations at 80, and 50 of rises
  auto p = prices(0);
  p[TwoStar - 1] = 80;
  const auto st = render({b}, p, plainBook());
  EXPECT_EQ(st.sections[0].totals.text(1, 2), "50");
  // The rise is held as a number as well as text: 850 - 10 x 80 = 50.
  EXPECT_DOUBLE_EQ(st.sections[0].rise, 50);
}

TEST(DailyTotals, BalancesColoursAndMarksBySide) {
  struct Case {
    const char* what;
    bool stakeSide;
    double stake, wins, previous;
    QString due, day, before, total;
    std::uint32_t colour;
  } cases[] = {
      {"customer", true, 1000, 1500, 200, "-500", "-500", "200", "-300付", Red},
      {"upper", false, 1000, 1500, 200, "500", "500", "200", "700收", Blue},
      {"exact 0", true, 1000, 1200, 200, "-200", "-200", "200", "0收", Blue},
      {"no ledger row", true, 1000, 400, 0, "600", "600", "0", "600收", Blue},
  };
  // The customer side owes stake less wins, 1000 - 1500 = -500; the upper side turns this round to
  // 500. The previous balance is then added: -500 + 200 = -300 is marked 付 in red, 500 + 200 = 700
  // is marked 收 in blue. A total of exactly 0 counts as 收.
  for (const auto& c : cases) {
    const auto st = render({bet(c.stake, c.wins)}, prices(), plainBook(), c.stakeSide, c.previous);
    // The two grids number their columns differently. In a section column 2 is the rise and column
    // 4 the amount due; in the day grid column 2 is the wins, 3 the day's balance, 4 the previous
    // balance and 5 the total.
    const auto& sec = st.sections[0].totals;
    const auto& day = st.dayTotals;
    EXPECT_EQ(sec.text(1, 4), c.due) << c.what;
    EXPECT_EQ(sec.fore.at({1, 4}), c.due.startsWith('-') ? Red : Blue) << c.what;
    EXPECT_EQ(day.text(1, 3), c.day) << c.what;
    EXPECT_EQ(day.text(1, 4), c.before) << c.what;
    EXPECT_EQ(day.text(1, 5), c.total) << c.what;
    EXPECT_EQ(day.fore.at({1, 5}), c.colour) << c.what;
    EXPECT_EQ(day.rows[0], (QStringList{"", "下注總金額", "中獎總金額", "本日合計", "前期應收", "合計應收"}));
  }
}

TEST(DailyTotals, PreviousBalanceCellIsPlainNumberText) {
  DailySettings wide = wideBook(false);
  // The balance brought in keeps its own digits, 12.6, while under the same wide settings a stake
  // of 100 is written 100.00.
  EXPECT_EQ(render({bet(10, 0)}, prices(), wide, true, 12.6).dayTotals.text(1, 4), "12.6");
}

TEST(DailyTotals, DayGridSumsTheSectionsAndSitsUnderTheLast) {
  // stakeSide is left at its default here, and the day's balance of 150 - 30 = 120 shows that this
  // means stake less wins.
  DailyStatement st;
  st.found = true;
  const DailySettings s = plainBook();
  RenderDailyStatementSection(st, GameKind::Jin539, draw539(), prices(), {bet(100, 30)}, s);
  RenderDailyStatementSection(st, GameKind::DaLeTou, std::nullopt, prices(), {bet(50, 0)}, s);
  finishDailyStatement(st, s);
  EXPECT_EQ(st.dayTotals.text(1, 1), "150");
  EXPECT_EQ(st.dayTotals.text(1, 2), "30");
  EXPECT_EQ(st.dayTotals.text(1, 3), "120");
  EXPECT_EQ(st.sections[1].totals.text(1, 1), "50");
}

TEST(DailyPage, PlacesOfSetsAndDayGrid) {
  DailyStatement st;
  const DailySettings s = plainBook();
  for (GameKind g : AllGames) RenderDailyStatementSection(st, g, std::nullopt, prices(), {bet(1, 0)}, s);
  // Sections are stacked at a fixed step of 3120 twips from 0, so the place depends on the index
  // and not on the content. The day grid's place follows from the sections alone:
  // finishDailyStatement has not been called here.
  EXPECT_EQ(dailySectionTop(3), 3 * 3120);
  // 615 twips below set 3's totals grid.
  EXPECT_EQ(dailyDayGridTop(st), dailySectionTop(3) + 3120 + 615);
}

TEST(DailyPage, DrawLabels) {
  DailyStatement st;
  // The labels are ready once the section is rendered, before any finishing step.
  RenderDailyStatementSection(st, GameKind::Jin539, draw539(), prices(), {bet(1, 0)}, plainBook());
  EXPECT_EQ(st.sections[0].numbersLabel, "開獎號碼:03,11,17,25,38");
  EXPECT_EQ(st.dateLabel, "開獎日期:113/05/07");
  EXPECT_EQ(st.weekdayLabel, "星期(二)");
}

TEST(DailyPage, ColumnFormats) {
  // Column 4 stays without decimals under the format "0" while column 5 gets two under the same
  // format. Column 1 follows the format it is given, so "0.00" brings decimals.
  EXPECT_EQ(dailyColumnFormat(4, "0"), "#,###");
  EXPECT_EQ(dailyColumnFormat(5, "0"), "#,###.##");
  EXPECT_EQ(dailyColumnFormat(1, "0.00"), "#,###.##");
}

}  // namespace
}  // namespace tovak::statements
