// The portrait summary's page plan, blocks, accumulation, totals and settlement.
#include <gtest/gtest.h>

#include "statements/SummaryPortrait.h"
#include "statements/SummaryBetPages.h"

namespace tovak::statements {
namespace {

using Ranges = std::vector<SummaryPageRange>;

using test::bet;
using test::join;
using test::pages;

// Gives a bet page's first row a reduced win: a line more on the page.
void markReduced(SummaryBet& b) { b.reduced[0] = 1; }

TEST(SummaryLayout, BetPagesAreCutIntoPrintedPagesByTheirLines) {
  // A page whose 2nd and 3rd rows carry a note: one 降中 line for the block.
  std::vector<SummaryBet> lateNotes;
  // The first row of each page has no note, so the extra line only appears with the second row. A
  // block then has 3 lines, and 14 x 3 = 42 fills a page. Counting a line for each of the two
  // notes would make 4 and break after page 11.
  for (int p = 1; p <= 15; ++p)
    for (int r = 0; r < 3; ++r) {
      SummaryBet b = bet(p);
      if (r > 0) b.note = QStringLiteral("12 85,3,");
      lateNotes.push_back(b);
    }
  struct Case {
    const char* name;
    std::vector<SummaryBet> bets;
    bool pageTotals;
    Ranges expected;
  };
  // As a printed page closes at 42 lines, blocks of 2, 3 and 4 lines break after 21, 14 and 11 bet
  // pages. The first range starts at 1 even if the first bet is on page 5. When the break falls on
  // the first of three rows of page 21, the remaining rows open the next printed page with 2 lines
  // of their own. Only 20 further pages fit there, so it ends at 41, although its range starts at
  // 22.
  const std::vector<Case> cases = {
      {"30 pages of 2 lines", pages(1, 30), false, {{1, 21}, {22, 30}}},
      {"30 pages of 3 lines (每頁顯示合計)", pages(1, 30), true, {{1, 14}, {15, 28}, {29, 30}}},
      {"15 pages of 4 lines", pages(1, 15, 1, markReduced), true, {{1, 11}, {12, 15}}},
      {"one 降中 line per block whichever row brings it", lateNotes, false, {{1, 14}, {15, 15}}},
      {"pages 5, 9 and 12 only", join(join(pages(5, 5), pages(9, 9)), pages(12, 12)), false, {{1, 12}}},
      {"break on the first of three rows of page 21",
       join(join(pages(1, 20), pages(21, 21, 3)), pages(22, 45)),
       false,
       {{1, 21}, {22, 41}, {42, 45}}},
      {"break on the only row of the last page", pages(1, 21), false, {{1, 21}, {22, 22}}},
      {"no bets", {}, false, {{1, 1}}},
  };
  for (const Case& c : cases) {
    const SummaryPagePlan plan = LayoutSummaryPages(c.bets, c.pageTotals);
    EXPECT_EQ(plan.pages, c.expected) << c.name;
  }
}

TEST(SummaryLayout, TheTotalsGetAPageOfTheirOwnWhenTheLastPageIsFull) {
  struct Case {
    const char* name;
    std::vector<SummaryBet> bets;
    Ranges expected;
  };
  // The totals need room below the last block: 17 pages of 2 lines leave it, and 18 do not. The
  // added page has the number after the last bet page, so {19, 19} and {22, 22} hold no bets.
  const std::vector<Case> cases = {
      {"34 lines leave room for the totals", pages(1, 17), {{1, 17}}},
      {"36 lines do not", pages(1, 18), {{1, 18}, {19, 19}}},
      // The page opened by the break on the first of two rows is dropped, and the full
      // page before it then hands the totals to a page of their own.
      {"break on the first of two rows of the last page", join(pages(1, 20), pages(21, 21, 2)), {{1, 21}, {22, 22}}},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutSummaryPages(c.bets, false).pages, c.expected) << c.name;
}

TEST(SummaryLayout, ThePlanGrowsPastFiftyPrintedPagesAndWidePageNumbers) {
  // Printed pages of 21 bet pages end at 52 x 21 = 1092, which leaves 1093 to 1100 for the 53rd.
  const SummaryPagePlan plan = LayoutSummaryPages(pages(1, 1100), false);
  EXPECT_EQ(plan.total(), 53);
  EXPECT_EQ(plan.range(53), (SummaryPageRange{1093, 1100}));
  // These numbers lie beyond 32767, the limit of a signed 16-bit integer. The first printed page
  // takes 40000 to 40020.
  const SummaryPagePlan wide = LayoutSummaryPages(pages(40000, 40030), false);
  EXPECT_EQ(wide.range(2), (SummaryPageRange{40021, 40030}));
}

// Every price is 1, so the amount of a plain bet equals its combinations, and a price set by a
// test stands out.
SummaryCustomer customer(const QString& type = QStringLiteral("客戶")) {
  SummaryCustomer c{QStringLiteral("C1"), QStringLiteral("甲"), type, {}};
  c.prices.fill(1);
  return c;
}

// Renders one page from the given bets, which replace those in the source. A source without a
// customer gets the default one, so this helper cannot show the missing customer case.
SummaryPageModel render(const std::vector<SummaryBet>& bets, const QString& pageText,
                        const SummaryOptions& options = {}, SummaryPagePlan* kept = nullptr,
                        GameKind game = GameKind::DaLeTou, SummarySource source = {}) {
  if (!source.customer) source.customer = customer();
  source.bets = bets;
  SummaryRequest request;
  request.game = game;
  request.pageText = pageText;
  // A kept plan is used as it stands, and without one the pages are laid out from the bets. A
  // caller that passes a plan must therefore have built it from bets with the same page numbers.
  request.relayout = kept == nullptr;
  request.options = options;
  SummaryPagePlan plan;
  if (kept) plan = *kept;
  SummaryPageModel m = RenderSummaryPage(source, request, plan);
  // Hands back the plan as the render left it, so later calls go on from the same state.
  if (kept) *kept = plan;
  return m;
}

TEST(SummaryPage, LabelsNameThePrintedPageAndItsBetPages) {
  // The plan is shared by the cases below, which only change the page text.
  SummaryPagePlan plan = LayoutSummaryPages(pages(1, 30), false);
  struct Case {
    QString pageText, pageLabel, rangeLabel;
    int firstPage;
  };
  // Pages 7 and 0 are not in the plan. The label still repeats the number typed, while the range
  // falls to 0 and the grid keeps its header row only.
  const std::vector<Case> cases = {
      {"1", "頁:1/2", " 1- 21", 1},
      {"2", "頁:2/2", " 22- 30", 22},
      {"7", "頁:7/2", " 0- 0", -1},
      {"0", "頁:0/2", " 0- 0", -1},
  };
  for (const Case& c : cases) {
    const SummaryPageModel m = render(pages(1, 30), c.pageText, {}, &plan);
    EXPECT_EQ(m.pageLabel, c.pageLabel);
    EXPECT_EQ(m.rangeLabel, c.rangeLabel) << c.pageText.toStdString();
    EXPECT_EQ(m.totalPagesLabel, QStringLiteral("總頁數:2"));
    if (c.firstPage < 0) {
      EXPECT_EQ(m.pageGrid.rowCount(), 1);
      EXPECT_FALSE(m.hasRows);
    } else {
      // The page cell is padded to two digits, so it is compared as a number: "01" reads as 1.
      EXPECT_EQ(m.pageGrid.text(1, 1).toInt(), c.firstPage);
    }
  }
  // This plan was made with 每頁顯示合計 and has three pages, but the render is given default options.
  // The 3 in the label shows that the count comes from the kept plan and not from a new layout.
  SummaryPagePlan three = LayoutSummaryPages(pages(1, 30), true);
  EXPECT_EQ(render(pages(1, 30), QStringLiteral("7"), {}, &three).pageLabel, QStringLiteral("頁:7/3"));
  // A page past the last is taken for the last one: the totals show.
  EXPECT_TRUE(render(pages(1, 30), QStringLiteral("7"), {}, &plan).lastPage);
  EXPECT_FALSE(render(pages(1, 30), QStringLiteral("1"), {}, &plan).lastPage);
  // Before any layout nothing is the last page.
  SummaryPagePlan none;
  EXPECT_FALSE(render(pages(1, 3), QStringLiteral("1"), {}, &none).lastPage);
}

TEST(SummaryTotals, StakeOfABetFollowsItsKindAndNotes) {
  KindValues prices{};
  prices.fill(1);
  KindValues all100{};
  all100.fill(100);
  struct Case {
    const char* name;
    SummaryBet bet;
    KindValues prices, percents;
    double stake;
  };
  SummaryBet fullCar = bet(1);
  fullCar.text = QStringLiteral("01車");
  fullCar.stake = 1000;
  // These combinations must not count, because a 全車 bet is charged by its stake: 1000 x 90% = 900.
  fullCar.combos[3] = 38;
  KindValues p90 = all100;
  p90[3] = 90;
  SummaryBet risen = bet(1);
  // The note lists the rises of 二星, 三星 and 四星 in that order. The 1.5 of 四星 counts although the bet
  // has no 四星 combinations.
  risen.riseNote = QStringLiteral("2,0,1.5");
  risen.combos[0] = 10;
  KindValues p50 = all100;
  p50[0] = 50;
  SummaryBet special = bet(1);
  special.kindWord = QStringLiteral("特號");
  // The rises of both numbers are added, 3 + 3 = 6, and then count for each of the 2 special
  // units. The term is (4 x 10 + 6 x 2) x 50% = 26, so here the percentage covers the price part
  // as well as the rise.
  special.riseNote = QStringLiteral("05漲 3,12漲 3,");
  special.specialUnits = 2;
  special.combos[4] = 4;
  KindValues specialPrices = prices;
  specialPrices[4] = 10;
  KindValues p50special = all100;
  p50special[4] = 50;
  const std::vector<Case> cases = {
      {"全車 bet: its stake at the 全車 percentage", fullCar, prices, p90, 900},
      // (10 + 2) x 50 / 100 = 6 for 二星, and the 1.5 of 四星 at 100%.
      {"combination rises on 二星 and 四星", risen, prices, p50, 6 + 1.5},
      {"特號 rise joins the 特別號 term", special, specialPrices, p50special, (4 * 10 + 6 * 2) * 0.5},
  };
  // Each bet is scanned alone, so the amount of the whole scan is the stake of that bet.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ScanSummaryBets({c.bet}, c.prices, c.percents, false).betAmount, c.stake) << c.name;
}

// In both grids a kind's column is its index plus 3: 二星 in 3, 全車 in 6, 反轉 in 12, followed by the
// total in 13.
TEST(SummaryTotals, TotalsGridSumsEveryBetPageAndMovesFullCarForDisplayOnly) {
  SummaryBet a = bet(1);
  a.combos[9] = 8;
  SummaryBet b = bet(30);
  b.combos[0] = 3;
  b.combos[3] = 2;
  b.hits[3] = 1;
  SummaryOptions merge;
  merge.mergeFullCar = true;
  // Bet page 30 lies on the second printed page, yet its figures must appear in the totals shown
  // with the first. The bets rendered below have the same page numbers as those laid out here, so
  // the plan fits them.
  SummaryPagePlan plan = LayoutSummaryPages(join(pages(1, 29), {b}), false);
  std::vector<SummaryBet> bets = join({a}, join(pages(2, 29), {b}));
  const SummaryPageModel m = render(bets, QStringLiteral("1"), merge, &plan);
  const ReportGrid& t = m.totalsGrid;
  EXPECT_EQ(t.text(1, 12), QStringLiteral("8"));   // 反轉
  EXPECT_EQ(t.text(1, 3), QStringLiteral("5"));    // 二星 with 全車
  EXPECT_EQ(t.text(1, 6), QString());              // 全車 moved (0, blank)
  // The total is 8 + 3 + 2 = 13. 全車 is part of it once, although its 2 is displayed under 二星.
  EXPECT_EQ(t.text(1, 13), QStringLiteral("13"));  // the total is not moved
  // The win count of 全車 moves to 二星 together with the combinations.
  EXPECT_EQ(t.text(2, 3), QStringLiteral("1"));
  EXPECT_TRUE(m.hiddenCols[6]);
}

// Printed page 1 of the given bets, laid out afresh.
SummaryPageModel page(const std::vector<SummaryBet>& bets, const SummaryOptions& o = {}) {
  return render(bets, QStringLiteral("1"), o);
}

TEST(SummaryBlocks, RowsOfABlockShowScaledFigures) {
  SummaryBet seven = bet(7);
  seven.combos[0] = 3;
  seven.combos[3] = 2;
  SummaryBet twelve = bet(12);
  twelve.combos[0] = 3;
  SummaryOptions merged;
  merged.mergeFullCar = true;
  SummaryOptions half;
  half.percentTexts[0] = QStringLiteral("50abc");
  struct Case {
    const char* name;
    std::vector<SummaryBet> bets;
    SummaryOptions options;
    int row, col;
    QString text;
  };
  // A block has two rows here, 下注 and 中獎, so page 7 starts at row 1 and page 12 at row 3. Merging
  // moves the 2 of 全車 to the 3 of 二星 and leaves the total at 5. The percentage text "50abc" reads
  // as 50, which makes 1.5 of 3 both in the cell and in the total.
  const std::vector<Case> cases = {
      {"page text padded", {seven, twelve}, {}, 1, 1, "07"},
      {"page text of two digits", {seven, twelve}, {}, 3, 1, "12"},
      {"二星全車合併: 全車 under 二星", {seven}, merged, 1, 3, "5"},
      {"二星全車合併: 全車 column emptied", {seven}, merged, 1, 6, ""},
      {"二星全車合併: total unchanged", {seven}, merged, 1, 13, "5"},
      {"50% of 3", {twelve}, half, 1, 3, "1.5"},
      {"50% adds 1.5 to the total", {twelve}, half, 1, 13, "1.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(page(c.bets, c.options).pageGrid.text(c.row, c.col), c.text) << c.name;
  // An empty or non-numeric percentage box shows the kind as 0 (blank).
  SummaryOptions empty;
  empty.percentTexts[0] = QString();
  EXPECT_EQ(page({twelve}, empty).pageGrid.text(1, 3), QString());
}

TEST(SummaryBlocks, FurtherRowsOfAPageAddIntoItsBlockRoundedAtEveryStep) {
  SummaryBet third = bet(3);
  // Five decimals are given on purpose, as sums are kept to four. Each step adds 0.3333, so three
  // rows reach 0.9999. Rounding only the final sum, 0.99999, would give 1.
  third.combos[1] = 0.33333;
  SummaryBet six = bet(3), four = bet(3);
  six.combos[0] = 6;
  four.combos[0] = 4;
  four.combos[2] = 1;
  struct Case {
    const char* name;
    std::vector<SummaryBet> bets;
    int col;
    QString text;
  };
  // Rows of different kinds meet only in the total: 6 + 4 under 二星 and 1 under 四星 make 11.
  const std::vector<Case> cases = {
      {"one third once", {third}, 4, "0.3333"},
      {"twice", {third, third}, 4, "0.6666"},
      {"three times is not 1", {third, third, third}, 4, "0.9999"},
      {"6 and 4 under 二星", {six, four}, 3, "10"},
      {"6 and 4 and 1 in the total", {six, four}, 13, "11"},
  };
  for (const Case& c : cases) {
    const SummaryPageModel m = page(c.bets);
    EXPECT_EQ(m.pageGrid.rowCount(), 3) << c.name;  // header, 下注, 中獎: one block
    EXPECT_EQ(m.pageGrid.text(1, c.col), c.text) << c.name;
  }
}

TEST(SummaryBlocks, PageAmountRowCutsTheFirstRowsTermsAndFormatsLaterOnes) {
  SummaryBet b = bet(1);
  b.combos[0] = 1;
  b.wins[0] = 10;
  SummarySource source;
  source.customer = customer();
  source.customer->prices[0] = 0.333;
  SummaryOptions o;
  o.pageTotals = true;
  // Row 3 is the amount row that 每頁顯示合計 adds below 下注 and 中獎. The source carries the price of
  // 0.333 into each render.
  const auto amountRow = [&](const std::vector<SummaryBet>& bets) {
    return render(bets, QStringLiteral("1"), o, nullptr, GameKind::DaLeTou, source).pageGrid.rows[3];
  };
  // With one row the amount 1 x 0.333 is cut to 0.33 and the win of 10 stays without decimals. The
  // label and the amount each fill neighbouring cells with the same text, as this row is merged
  // across.
  const QStringList first = amountRow({b});
  EXPECT_EQ(first[2], QStringLiteral("---"));
  EXPECT_EQ(first[3], QStringLiteral("下注金額"));
  EXPECT_EQ(first[4], QStringLiteral("下注金額"));
  EXPECT_EQ(first[5], QStringLiteral("0.33"));
  EXPECT_EQ(first[6], QStringLiteral("0.33"));
  EXPECT_EQ(first[10], QStringLiteral("中獎金額"));
  EXPECT_EQ(first[12], QStringLiteral("10"));
  // A second row of the same page turns the sums into text with one decimal: about 0.66 becomes
  // 0.7, and the wins become 20.0.
  const QStringList second = amountRow({b, b});
  EXPECT_EQ(second[5], QStringLiteral("0.7"));
  EXPECT_EQ(second[13], QStringLiteral("20.0"));
}

TEST(SummaryBlocks, ReducedWinsAndWinDetailsFillTheBlocksLastRow) {
  // The note is a run of label and amount pairs divided by commas. The 台號 hits and the reduced 二星
  // win can be set beside it, since the percentage applied to an entry depends on the kind it
  // belongs to.
  const auto noted = [](int page, const QString& note, int taiHits = 0, double twoReduced = 0) {
    SummaryBet b = bet(page);
    b.note = note;
    b.hits[7] = taiHits;
    b.reduced[0] = twoReduced;
    return b;
  };
  SummaryOptions taiHalf;
  taiHalf.percentTexts[7] = QStringLiteral("50");
  SummaryOptions twoHalf;
  twoHalf.percentTexts[0] = QStringLiteral("50");
  QString eleven;
  // Builds eleven different labels with an amount of 1 each, one more than a block shows, so L11
  // must be missing from the result.
  for (int i = 1; i <= 11; ++i) eleven += QStringLiteral("L%1,1,").arg(i);
  struct Case {
    const char* name;
    std::vector<SummaryBet> bets;
    SummaryOptions options;
    int col;
    QString text;
  };
  // Amounts of equal labels are added within a block, whether they stand in one note or in several
  // rows: 3 + 3 = 6, and 3 + 1 = 4 with another label between them. The percentage then scales
  // them, so a 台號 entry of 3 at 50% shows X1.5. Label X belongs to no kind and keeps its 2 even
  // with 二星 at 50%. A reduced 二星 win of 2 shows as 1, and a second row raises it to 2.
  const std::vector<Case> cases = {
      {"台號 hit at 50%", {noted(1, "12 85,3,", 1)}, taiHalf, 10, "(12 85)X1.5"},
      {"the same text in all four cells", {noted(1, "12 85,3,", 1)}, taiHalf, 13, "(12 85)X1.5"},
      {"one label twice in a note", {noted(1, "二 5.5,2,二 5.5,1,")}, {}, 10, "(二 5.5)X3"},
      {"one label in two rows of a page", {noted(1, "12 85,3,", 1), noted(1, "12 85,3,", 1)}, {}, 10, "(12 85)X6"},
      {"entries in order of first sight",
       {noted(1, "12 85,3,", 1), noted(1, "13 85,3,", 1), noted(1, "12 85,1,", 1)},
       {},
       10,
       "(12 85)X4(13 85)X3"},
      {"a label no rule covers counts whole", {noted(1, "X,2,")}, twoHalf, 10, "(X)X2"},
      {"only a trailing comma is dropped", {noted(1, "12 85,3", 1)}, {}, 10, "(12 85)X3"},
      {"ten entries at most",
       {noted(1, eleven)},
       {},
       10,
       "(L1)X1(L2)X1(L3)X1(L4)X1(L5)X1(L6)X1(L7)X1(L8)X1(L9)X1(L10)X1"},
      {"a reduced win appended by a later row", {bet(1), noted(1, "", 0, 2)}, twoHalf, 3, "1"},
      {"and added to by the next", {bet(1), noted(1, "", 0, 2), noted(1, "", 0, 2)}, twoHalf, 3, "2"},
      {"a later row without a note keeps the text", {noted(1, "12 85,3,", 1), bet(1)}, {}, 10, "(12 85)X3"},
  };
  for (const Case& c : cases) {
    const SummaryPageModel m = page(c.bets, c.options);
    // Each case has a single bet page, so the 降中 row comes last, at index 3, even when only a
    // later row brings it.
    ASSERT_EQ(m.pageGrid.rowCount(), 4) << c.name;  // 下注, 中獎, 降中
    EXPECT_EQ(m.pageGrid.text(3, 2), QStringLiteral("降中")) << c.name;
    EXPECT_EQ(m.pageGrid.text(3, c.col), c.text) << c.name;
  }
  // The next page's same label starts its own entry.
  const SummaryPageModel two = page({noted(1, "12 85,3,", 1), noted(2, "12 85,3,", 1)});
  // Each block has three rows here, so the 降中 row of page 2 is row 6. An entry carried over from
  // page 1 would show X6.
  EXPECT_EQ(two.pageGrid.text(6, 10), QStringLiteral("(12 85)X3"));
  // With 每頁顯示合計 the 降中 row is the block's fourth.
  SummaryOptions o;
  o.pageTotals = true;
  const SummaryPageModel withAmounts = page({bet(1), noted(1, "", 0, 2)}, o);
  EXPECT_EQ(withAmounts.pageGrid.text(3, 2), QStringLiteral("---"));
  EXPECT_EQ(withAmounts.pageGrid.text(4, 2), QStringLiteral("降中"));
}

TEST(SummaryFinish, EqualStarNeighboursShadingMergesAndHiddenColumns) {
  SummaryBet b = bet(2);
  // 二星 and 三星 get equal figures, and so do the first three win counts, to bring out how equal
  // neighbours are written.
  b.combos[0] = 12.5;
  b.combos[1] = 12.5;
  b.hits[0] = 3;
  b.hits[1] = 3;
  b.hits[2] = 3;
  b.note = QStringLiteral("12 85,3,");
  b.hits[7] = 1;
  SummaryOptions o;
  o.pageTotals = true;
  const SummaryPageModel m = page({b}, o);
  const ReportGrid& g = m.pageGrid;
  // Equal neighbours get different texts for the same value: 12.50 beside 12.5. In the row of
  // wins, the two outer cells of the three equal ones read 3.0.
  EXPECT_EQ(g.text(1, 3), QStringLiteral("12.50"));
  EXPECT_EQ(g.text(1, 4), QStringLiteral("12.5"));
  EXPECT_EQ(g.text(2, 3), QStringLiteral("3.0"));
  EXPECT_EQ(g.text(2, 5), QStringLiteral("3.0"));
  EXPECT_EQ(g.text(1, 5), QString());  // "0" blanked
  EXPECT_EQ(g.text(3, 3), QStringLiteral("下注金額"));
  EXPECT_EQ(g.text(3, 4), QStringLiteral("下注金額"));
  // Bet page 2 is shaded grey over the amount row's colours.
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(g.back.at({r, c}), 0xE0E0E0u) << r << "," << c;
  // The amount row and the 降中 row repeat one text over several cells and are merged across. The 下注
  // row is not, since equal figures there belong to different kinds.
  EXPECT_TRUE(m.mergeRows[3]);
  EXPECT_TRUE(m.mergeRows[4]);
  EXPECT_FALSE(m.mergeRows[1]);
  EXPECT_TRUE(m.mergeCols[1]);
  EXPECT_TRUE(m.mergeCols[10]);
  EXPECT_FALSE(m.mergeCols[3]);
  EXPECT_FALSE(m.hiddenCols[7]);
  // Bet page 1: the amount row keeps green and red.
  const SummaryPageModel one = page({bet(1)}, o);
  // Page 1 gets no grey, so the colours of the amount row remain, and its 下注 row has no colour
  // entry. As blue is in the high byte, 0xC0C0FF is the red one.
  EXPECT_EQ(one.pageGrid.back.at({3, 5}), 0xC0FFC0u);
  EXPECT_EQ(one.pageGrid.back.at({3, 12}), 0xC0C0FFu);
  EXPECT_EQ(one.pageGrid.back.count({1, 3}), 0u);
  // 今彩539 hides 特別號, 天二, 天三.
  SummaryPagePlan none;
  const SummaryPageModel j = render({bet(1)}, QStringLiteral("1"), {}, nullptr, GameKind::Jin539);
  EXPECT_TRUE(j.hiddenCols[7] && j.hiddenCols[8] && j.hiddenCols[9]);
}

TEST(SummaryFinish, UnitPriceRowAndAdjustmentNote) {
  SummaryOptions o;
  o.unitPrices = true;
  o.percents = true;
  SummarySource source;
  SummaryCustomer c = customer();
  // The three leading prices cover the three ways a price is shown: rounded to two decimals,
  // filled up to two decimals, and blank for 0.
  c.prices = {0.755, 2, 0, 1, 1, 1, 1, 1, 1, 1};
  source.customer = c;
  const SummaryPageModel m = render({bet(1)}, QStringLiteral("1"), o, nullptr, GameKind::DaLeTou, source);
  // The unit prices add a fifth row at index 4. Without the option the grid ends after four rows,
  // and without the percents option the note text stays empty, as the last two checks show.
  ASSERT_EQ(m.totalsGrid.rowCount(), 5);
  EXPECT_EQ(m.totalsGrid.text(4, 1), QStringLiteral("單價"));
  EXPECT_EQ(m.totalsGrid.text(4, 3), QStringLiteral("0.76"));
  EXPECT_EQ(m.totalsGrid.text(4, 4), QStringLiteral("2.00"));
  EXPECT_EQ(m.totalsGrid.text(4, 5), QString());  // a price of 0 is blank
  EXPECT_EQ(m.noteText, QStringLiteral("帳款調整:\n二星[100]三星[100]四星[100]全車[100]特別號[100]\n"
                                       "天二[100]天三[100]台號[100]特三尾[100]反轉[100]"));
  EXPECT_EQ(render({bet(1)}, QStringLiteral("1")).noteText, QString());
  EXPECT_EQ(render({bet(1)}, QStringLiteral("1")).totalsGrid.rowCount(), 4);
}

TEST(SummarySettlement, AmountsAreSignedByTypeAndMarked) {
  const AmountFormats whole;
  struct Case {
    const char* type;
    double stake, wins, previous;
    QString today, previousText, total;
    std::uint32_t todayColour, previousColour, totalColour;
  };
  // Today's amount is stake less wins, with the sign turned for 上組: 1200 - 850 = 350 becomes
  // 付:-350. The earlier balance is then added, 400 - 150 = 250. A negative amount is red and
  // marked 付, a positive one blue and marked 收, and zero is blue without a mark.
  const std::vector<Case> cases = {
      {"客戶", 1200, 800, -150, "收:400", "付:-150", "收:250", Blue, Red, Blue},
      {"代理", 1200, 800, 0, "收:400", "0.0", "收:400", Blue, Blue, Blue},
      {"上組", 1200, 850, 0, "付:-350", "0.0", "付:-350", Red, Blue, Red},
      {"客戶", 500, 500, 0, "0.0", "0.0", "0.0", Blue, Blue, Blue},
  };
  for (const Case& c : cases) {
    const SettlementGrids g =
        FillSettlementGrids(settleDraw(c.stake, c.stake, c.wins, c.previous, QString::fromUtf8(c.type)), whole);
    EXPECT_EQ(g.today.text, c.today) << c.type;
    EXPECT_EQ(g.previous.text, c.previousText) << c.type;
    EXPECT_EQ(g.total.text, c.total) << c.type;
    EXPECT_EQ(g.today.colour, c.todayColour) << c.type;
    EXPECT_EQ(g.previous.colour, c.previousColour) << c.type;
    EXPECT_EQ(g.total.colour, c.totalColour) << c.type;
  }
  // A text already marked reads 0 and stays as it is.
  EXPECT_EQ(MarkSettlementSign(QStringLiteral("收:400"), QStringLiteral("0")).text, QStringLiteral("收:400"));
}

TEST(SummarySettlement, LastPageSettlesTheWholeDrawAtEachKindsOwnPrice) {
  SummaryCustomer c = customer();
  // 二星 and 全車 get different prices, so charging the merged 全車 combinations at the 二星 price would
  // change the plain amount from 24 to 6.
  c.prices[0] = 1;
  c.prices[3] = 10;
  SummaryBet fullCar = bet(1);
  fullCar.text = QStringLiteral("01車");
  fullCar.stake = 25;
  fullCar.combos[3] = 2;
  fullCar.wins[3] = 5;
  SummaryBet other = bet(30);
  other.combos[0] = 4;
  SummarySource source;
  source.customer = c;
  source.previousBalance = 7;
  // Merging is on to show that it changes the display only and leaves the settlement alone.
  SummaryOptions merged;
  merged.mergeFullCar = true;
  SummaryPagePlan plan;
  SummaryRequest request;
  request.game = GameKind::DaLeTou;
  request.relayout = true;
  request.options = merged;
  // The 全車 bet is on the first printed page and the other on the second. Rendering page 2 must
  // still settle both.
  source.bets = join({fullCar}, join(pages(2, 29), {other}));
  request.pageText = QStringLiteral("2");
  const SummaryPageModel last = RenderSummaryPage(source, request, plan);
  ASSERT_TRUE(last.lastPage);
  // Stake 25 + 4 over the whole draw; plain prices 2 x 10 + 4 x 1; wins 5.
  EXPECT_EQ(last.settlement.amounts[0].text, QStringLiteral("29.0"));
  EXPECT_EQ(last.settlement.amounts[1].text, QStringLiteral("5.0"));
  EXPECT_EQ(last.settlement.amounts[2].text, QStringLiteral("5.0"));
  // Stake less wins is 29 - 5 = 24, and the earlier balance of 7 makes 31.
  EXPECT_EQ(last.settlement.today.text, QStringLiteral("收:24"));
  EXPECT_EQ(last.settlement.total.text, QStringLiteral("收:31"));
  // Not the last page: no settlement.
  request.pageText = QStringLiteral("1");
  // Page 1 is looked up in the plan that the render above has filled.
  request.relayout = false;
  const SummaryPageModel first = RenderSummaryPage(source, request, plan);
  EXPECT_FALSE(first.lastPage);
  EXPECT_EQ(first.settlement.today.text, QString());
}

TEST(SummaryPage, AMissingCustomerOrDrawLeavesNothingOfAnother) {
  SummarySource none;
  SummaryRequest request;
  SummaryPagePlan plan;
  const SummaryPageModel m = RenderSummaryPage(none, request, plan);
  EXPECT_FALSE(m.customerFound);
  // Both grids keep their fixed rows: the header alone in the page grid and four rows in the
  // totals grid.
  EXPECT_EQ(m.pageGrid.rowCount(), 1);
  EXPECT_EQ(m.totalsGrid.rowCount(), 4);

  SummarySource noDraw;
  noDraw.customer = customer();
  const SummaryPageModel d = RenderSummaryPage(noDraw, request, plan);
  // Without a draw the labels keep their captions with nothing after them, and the ball reads xx.
  EXPECT_EQ(d.drawDateLabel, QStringLiteral("開獎日期:"));
  EXPECT_EQ(d.numbersLabel, QStringLiteral("開獎號碼:"));
  EXPECT_EQ(d.balls[0], QStringLiteral("xx"));

  SummarySource drawn = noDraw;
  // Seven numbers are stored whichever game is asked for, so the game decides how many are shown.
  // 今彩539 takes the first five and leaves the sixth ball at xx, while 大樂透 shows all seven.
  drawn.draw =
      SummaryDraw{QStringLiteral("113/05/07"), QStringLiteral("二"), {"01", "02", "03", "04", "05", "06", "07"}};
  request.game = GameKind::Jin539;
  const SummaryPageModel j = RenderSummaryPage(drawn, request, plan);
  EXPECT_EQ(j.drawDateLabel, QStringLiteral("開獎日期:113/05/07星期(二)"));
  EXPECT_EQ(j.numbersLabel, QStringLiteral("號碼:01,02,03,04,05"));
  EXPECT_EQ(j.balls[5], QStringLiteral("xx"));
  request.game = GameKind::DaLeTou;
  const SummaryPageModel b = RenderSummaryPage(drawn, request, plan);
  EXPECT_EQ(b.numbersLabel, QStringLiteral("號碼:01,02,03,04,05,06,07"));
  EXPECT_EQ(b.balls[6], QStringLiteral("07"));
}

}  // namespace
}  // namespace tovak::statements
