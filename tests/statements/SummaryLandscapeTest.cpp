// The landscape summary: page plan, stake and win totals, bet page rows and the settlement.
#include <gtest/gtest.h>

#include "statements/SummaryLandscape.h"
#include "statements/SummaryBetPages.h"

namespace tovak::statements {
namespace {

using Ranges = std::vector<SummaryPageRange>;

using test::bet;
using test::join;
using test::pages;

// Marks a bet page's first row with a note that adds a line.
void markNoted(SummaryBet& b) { b.note = QStringLiteral("12 85,3,"); }

// The customer starts with every price at 0 and the source has no draw, so amounts stay 0 until a
// test sets a price.
SummarySource sourceOf(std::vector<SummaryBet> bets, const QString& type = QStringLiteral("客戶")) {
  SummarySource s;
  s.customer = SummaryCustomer{QStringLiteral("A01"), QStringLiteral("甲"), type, {}};
  s.bets = std::move(bets);
  return s;
}

// With relayout on, the render rebuilds the caller's plan from the bets. With it off, the page
// text is looked up in the plan left by an earlier render, so one must have come first.
SummaryRequest requestFor(GameKind game, const QString& page, bool relayout = true) {
  SummaryRequest r;
  r.game = game;
  r.pageText = page;
  r.relayout = relayout;
  return r;
}

TEST(LandscapePlan, BetPagesSplitIntoPrintedPagesByLines) {
  // Page 21 has a second row: the page opened by the break after its first row is dropped.
  const auto secondRowOn21 = join(pages(1, 20), pages(21, 21, 2));
  struct Case {
    const char* name;
    std::vector<SummaryBet> bets;
    bool pageTotals;
    Ranges expected;
  };
  // A printed page closes once its lines reach 42. Bet pages of 2 lines give 21 x 2 = 42, those of
  // 3 lines give 14 x 3 = 42, and those of 4 lines pass the limit at 11 x 4 = 44. Page numbers
  // missing from the bets take no lines, so 1, 2 and 5 cost only 6.
  const std::vector<Case> cases = {
      {"21 a page at 2 lines", pages(1, 30), false, {{1, 21}, {22, 30}}},
      {"21 pages end on the break: an empty page 22 stays", pages(1, 21), false, {{1, 21}, {22, 22}}},
      {"14 a page with 每頁顯示合計", pages(1, 30), true, {{1, 14}, {15, 28}, {29, 30}}},
      {"11 a page with a note on every page and 每頁顯示合計", pages(1, 12, 1, markNoted), true, {{1, 11}, {12, 12}}},
      {"pages 1, 2 and 5 on one page", join(pages(1, 2), pages(5, 5)), false, {{1, 5}}},
      {"the empty page after a break on 21's first row is dropped", secondRowOn21, false, {{1, 21}}},
      {"no bets: one page 1 to 1", {}, false, {{1, 1}}},
  };
  for (const Case& c : cases) {
    SummaryPagePlan plan;
    SummaryRequest r = requestFor(GameKind::Jin539, QStringLiteral("1"));
    r.options.pageTotals = c.pageTotals;
    RenderStatementSummaryLandscape(sourceOf(c.bets), r, plan);
    EXPECT_EQ(plan.pages, c.expected) << c.name;
  }
}

TEST(LandscapePlan, PageBoxPicksThePrintedPageAndLabels) {
  SummaryPagePlan plan;
  // The 70 bet pages of 2 lines fill three printed pages of 21 and leave 7 for the fourth.
  const SummarySource s = sourceOf(pages(1, 70));  // 1-21, 22-42, 43-63, 64-70
  RenderStatementSummaryLandscape(s, requestFor(GameKind::Jin539, QStringLiteral("1")), plan);
  struct Case {
    const char* page;
    const char* pageLabel;
    const char* range;
    int betRows;
  };
  // A half rounds to the even number: 2.5 shows printed page 2, but 3.5 shows page 4. Text that is
  // not a number and a page past the last both give the range 0 to 0 without bet rows, while the
  // label repeats what was typed.
  const std::vector<Case> cases = {
      {"2", "頁:2/4", " 22- 42", 21},  {"2.5", "頁:2.5/4", " 22- 42", 21}, {"3.5", "頁:3.5/4", " 64- 70", 7},
      {"abc", "頁:abc/4", " 0- 0", 0}, {"60", "頁:60/4", " 0- 0", 0},
  };
  for (const Case& c : cases) {
    const auto m = RenderStatementSummaryLandscape(s, requestFor(GameKind::Jin539, c.page, false), plan);
    EXPECT_EQ(m.pageLabel, QString::fromUtf8(c.pageLabel)) << c.page;
    EXPECT_EQ(m.totalPagesLabel, QStringLiteral("總頁數:4")) << c.page;
    EXPECT_EQ(m.rangeLabel, QString::fromUtf8(c.range)) << c.page;
    // The one row beyond the headers and bet rows is the totals row, which stays even when the
    // page number finds no bets.
    EXPECT_EQ(m.table.rowCount(), LandscapeHeaderRows + c.betRows + 1) << c.page;
    EXPECT_EQ(m.hasRows, c.betRows > 0) << c.page;
  }
  EXPECT_EQ(plan.total(), 4);  // page changes keep the plan
}

TEST(LandscapeTotals, StakeFollowsFullCarRiseNoteAndPercentages) {
  // The index is the bet kind: 0 二星, 1 三星, 3 全車, 4 特別號. Only 二星 and 全車 are set to 50% below, so a
  // percentage applied to the wrong term changes the result.
  KindValues prices{};
  prices[0] = 0.8;
  prices[1] = 2;
  prices[4] = 3;
  KindValues p{};
  p.fill(100);
  p[0] = 50;
  p[3] = 50;
  SummaryBet fullCar = bet(1);
  fullCar.text = QStringLiteral("01.02車");
  fullCar.stake = 1000;
  fullCar.combos[0] = 10;  // ignored for a 全車 row
  SummaryBet noted = bet(1);
  noted.combos[0] = 10;
  noted.riseNote = QStringLiteral("6,0,0");
  // This differs from the noted bet only in its empty note, which shows that the note decides
  // where the percentage goes.
  SummaryBet plain = noted;
  plain.riseNote.clear();
  SummaryBet shortNote = noted;  // no 三星 item: its combinations still count at full price
  shortNote.riseNote = QStringLiteral("6");
  shortNote.combos[1] = 5;
  SummaryBet special = bet(1);  // a 特號 bet's rise joins its 特別號 term
  special.kindWord = QStringLiteral("特號");
  special.combos[0] = 10;
  special.combos[4] = 2;
  special.specialUnits = 2;
  special.riseNote = QStringLiteral("12漲 1.5");
  struct Case {
    const char* name;
    SummaryBet bet;
    double stake;
  };
  // With a rise note the percentage scales the rise alone: 10 x 0.8 = 8 stays whole and 6 x 50% =
  // 3 is added, giving 11. Without a note the whole term is scaled, 8 x 50% = 4. The 特號 bet also
  // keeps its 8 whole, and its rise of 1.5 counts once for each of the 2 special units.
  const std::vector<Case> cases = {
      {"全車 1000 at 50%", fullCar, 500},
      {"note 6,0,0: 10 x 0.8 + 6 x 50%", noted, 11},
      {"no note: 10 x 0.8 x 50%", plain, 4},
      {"short note", shortNote, 11 + 5 * 2},
      {"特號 note", special, 10 * 0.8 + (2 * 3 + 1.5 * 2)},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(landscapeBetStake(c.bet, prices, p), c.stake) << c.name;
}

TEST(LandscapeRows, BetPagesSumIntoOneScaledRowEach) {
  // Three rows of one bet page must fold into a single table row: 3 + 1.5 + 0.25 = 4.75 under 二星.
  SummaryBet a = bet(7), b = bet(7), c = bet(7);
  a.combos[0] = 3;
  b.combos[0] = 1.5;
  c.combos[0] = 0.25;
  a.combos[3] = 2;  // 全車 first
  a.hits[3] = 1;
  SummaryPagePlan plan;
  auto m =
      RenderStatementSummaryLandscape(sourceOf({a, b, c}), requestFor(GameKind::Jin539, QStringLiteral("1")), plan);
  // Two header rows, one row for bet page 7 and the totals row. 全車 and its wins take columns 1 and
  // 2, ahead of 二星 in column 3, so columns do not follow the kind index.
  ASSERT_EQ(m.table.rowCount(), 4);
  EXPECT_EQ(m.table.rows[0][1], QStringLiteral("全車"));
  EXPECT_EQ(m.table.rows[1][2], QStringLiteral("中獎"));
  EXPECT_EQ(m.table.rows[2][0], QStringLiteral("07"));
  EXPECT_EQ(m.table.rows[2][1], QStringLiteral("2"));
  EXPECT_EQ(m.table.rows[2][2], QStringLiteral("1"));
  EXPECT_EQ(m.table.rows[2][3], QStringLiteral("4.75"));
  EXPECT_EQ(m.table.rows[2][4], QString());  // 0 shows empty
  EXPECT_EQ(m.table.rows[3][0], QStringLiteral("支數"));
  EXPECT_EQ(m.table.rows[3][3], QStringLiteral("4.75"));

  struct Case {
    const char* percent;
    double value;
    const char* shown;
  };
  // The percentage is read from the front of the text, so "50abc" counts as 50 and 3 becomes 1.5.
  // An empty text counts as 0, not 100, and a figure of 0 is shown blank.
  const std::vector<Case> cases = {
      {"50", 1, "0.5"}, {"0", 1, ""}, {"", 1, ""}, {"33.33", 1, "0.3333"}, {"50abc", 3, "1.5"},
  };
  for (const Case& k : cases) {
    SummaryBet one = bet(3);
    one.combos[0] = k.value;
    SummaryRequest r = requestFor(GameKind::Jin539, QStringLiteral("1"));
    r.options.percentTexts[0] = QString::fromUtf8(k.percent);
    m = RenderStatementSummaryLandscape(sourceOf({one}), r, plan);
    EXPECT_EQ(m.table.rows[2][3], QString::fromUtf8(k.shown)) << k.percent;
  }
}

TEST(LandscapeRows, OrderColoursAndHiddenColumns) {
  SummaryPagePlan plan;
  auto m = RenderStatementSummaryLandscape(sourceOf(join(join(pages(2, 2), pages(5, 5)), pages(11, 11))),
                                           requestFor(GameKind::Jin539, QStringLiteral("1")), plan);
  // Two headers, three bet pages and the totals row at index 5. Shading follows the row index and
  // not the bet page number: row 2 is grey and row 3 is left without an entry.
  ASSERT_EQ(m.table.rowCount(), 6);
  EXPECT_EQ(m.table.rows[2][0], QStringLiteral("02"));
  EXPECT_EQ(m.table.rows[3][0], QStringLiteral("05"));
  EXPECT_EQ(m.table.rows[4][0], QStringLiteral("11"));
  EXPECT_EQ(m.table.rows[5][0], QStringLiteral("支數"));
  EXPECT_EQ(m.table.back.count({5, 0}), 0u);  // totals row at odd index 5: uncoloured
  EXPECT_EQ(m.table.back.at({2, 4}), 0xE0E0E0u);
  EXPECT_EQ(m.table.back.count({3, 4}), 0u);
  EXPECT_EQ(m.table.back.at({0, 7}), 0xFFFFC0u);
  // 今彩539 hides columns 9 to 14, which 大樂透 shows further down.
  for (int c = 9; c <= 14; ++c) EXPECT_TRUE(m.hiddenCols[size_t(c)]) << c;
  EXPECT_FALSE(m.hiddenCols[15]);
  EXPECT_EQ(m.balls[5], QStringLiteral("xx"));

  m = RenderStatementSummaryLandscape(sourceOf(pages(1, 2)), requestFor(GameKind::DaLeTou, QStringLiteral("1")), plan);
  // With two bet pages the totals row falls on the even index 4 and is coloured, unlike the one at
  // index 5 above. The colour number has blue in its high byte, which makes 0xC0FFFF yellow.
  EXPECT_EQ(m.table.back.at({4, 0}), 0xC0FFFFu);  // two bet pages: yellow 支數 row
  for (int c = 9; c <= 14; ++c) EXPECT_FALSE(m.hiddenCols[size_t(c)]) << c;
}

TEST(LandscapeSettlement, LastPageSettlesByPartyType) {
  struct Case {
    const char* name;
    QString type;
    double price;  // 10 二星 combinations at this price
    double wins;
    bool wide;
    double previous;
    const char* today;
    const char* previousText;
    const char* total;
    std::uint32_t todayColour;
  };
  // Today's amount is stake less wins: 10 x 155 - 1200 = 350, which is 收 for an agent but turns
  // into 付:-350 for 上組. The wide customer has 10 x 120 - 1550 = -350, and the earlier 950 brings
  // the total to 600.
  const std::vector<Case> cases = {
      {"upper level, stake over wins", QStringLiteral("上組"), 155, 1200, false, 0, "付:-350", "0.0", "付:-350", Red},
      {"customer, wide profile", QStringLiteral("客戶"), 120, 1550, true, 950, "付:-350.00", "收:950.00", "收:600.00",
       Red},
      {"agent as customer", QStringLiteral("代理"), 155, 1200, false, 0, "收:350", "0.0", "收:350", Blue},
  };
  for (const Case& c : cases) {
    SummaryBet b = bet(1);
    b.combos[0] = 10;
    b.wins[0] = c.wins;
    SummarySource s = sourceOf({b}, c.type);
    s.customer->prices[0] = c.price;
    s.previousBalance = c.previous;
    SummaryRequest r = requestFor(GameKind::Jin539, QStringLiteral("1"));
    // The profile sets the decimals: the wide one writes -350.00 and 0.000 where the other writes
    // -350 and 0.0.
    r.formats = AmountFormats::forProfile(c.wide);
    SummaryPagePlan plan;
    const auto m = RenderStatementSummaryLandscape(s, r, plan);
    ASSERT_TRUE(m.lastPage) << c.name;
    EXPECT_EQ(m.settlement.today.text, QString::fromUtf8(c.today)) << c.name;
    EXPECT_EQ(m.settlement.today.colour, c.todayColour) << c.name;
    EXPECT_EQ(m.settlement.previous.text, QString::fromUtf8(c.previousText)) << c.name;
    EXPECT_EQ(m.settlement.total.text, QString::fromUtf8(c.total)) << c.name;
    EXPECT_EQ(m.settlement.amounts[1].text, c.wide ? QStringLiteral("0.000") : QStringLiteral("0.0")) << c.name;
    EXPECT_EQ(m.amountDisplayFormat, c.wide ? QStringLiteral("#,###.##") : QStringLiteral("#,####")) << c.name;
  }
}

TEST(LandscapeSettlement, PricesAreReadAfreshForEachCustomer) {
  SummaryBet b = bet(1);
  b.combos[0] = 10;
  SummarySource first = sourceOf({b});
  first.customer->prices[0] = 2;
  SummarySource second = sourceOf({b});  // no price stored: 0
  // One plan serves both renders, and only the customer differs. Prices kept from the first render
  // would show 20.0 again for the second.
  SummaryPagePlan plan;
  const auto r = requestFor(GameKind::Jin539, QStringLiteral("1"));
  EXPECT_EQ(RenderStatementSummaryLandscape(first, r, plan).settlement.amounts[0].text, QStringLiteral("20.0"));
  EXPECT_EQ(RenderStatementSummaryLandscape(second, r, plan).settlement.amounts[0].text, QStringLiteral("0.0"));
}

TEST(LandscapeSettlement, OnlyTheLastPageOrPastItSettles) {
  SummaryPagePlan plan;
  // Thirty bet pages make two printed pages, so page 1 must not settle, and page 9 counts as the
  // last.
  const SummarySource s = sourceOf(pages(1, 30));
  EXPECT_FALSE(RenderStatementSummaryLandscape(s, requestFor(GameKind::Jin539, QStringLiteral("1")), plan).lastPage);
  EXPECT_TRUE(
      RenderStatementSummaryLandscape(s, requestFor(GameKind::Jin539, QStringLiteral("2"), false), plan).lastPage);
  EXPECT_TRUE(
      RenderStatementSummaryLandscape(s, requestFor(GameKind::Jin539, QStringLiteral("9"), false), plan).lastPage);
  SummaryRequest r = requestFor(GameKind::Jin539, QStringLiteral("1"));
  r.options.percents = true;
  r.options.percentTexts[0] = QStringLiteral("90");
  // An emptied percentage is printed as empty brackets, while the kinds left alone print 100.
  r.options.percentTexts[1] = QString();
  const auto m = RenderStatementSummaryLandscape(s, r, plan);
  EXPECT_EQ(m.noteText, QStringLiteral("帳款調整:\n二星[90]三星[]四星[100]全車[100]特別號[100]\n"
                                       "天二[100]天三[100]台號[100]特三尾[100]反轉[100]"));
}

TEST(LandscapeSettlement, MissingCustomerLeavesTheHeaderRowsOnly) {
  SummarySource s;
  SummaryPagePlan plan;
  const auto m = RenderStatementSummaryLandscape(s, requestFor(GameKind::Jin539, QStringLiteral("1")), plan);
  EXPECT_FALSE(m.customerFound);
  EXPECT_FALSE(m.hasRows);
  // Without a customer even the totals row is absent, unlike a page number that finds no bets.
  EXPECT_EQ(m.table.rowCount(), 2);
}

}  // namespace
}  // namespace tovak::statements
