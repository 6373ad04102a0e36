// Page lists, unit prices, page and period summaries, agent margins and the agent page
// listing, read from a fixture database on both profiles.
#include <gtest/gtest.h>

#include "prizecheck/BetQueries.h"
#include "ScreenFixture.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::prizecheck;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString k539 = QStringLiteral("今彩539");
const QString kPeriod = QStringLiteral("115102");
const QString kDate = QStringLiteral("115/01/02");

class BetQueriesTest : public test::ScreenDbTest {
 public:
  // GoogleTest builds a fresh fixture object for each test, so the count begins again at 1 in each
  // one. The first bet is then 260102100001D, and the four padded digits keep text order equal to
  // insertion order up to 9999.
  int serial = 0;
  // A bet of the period and date; extra holds further column/value pairs.
  void bet(const QString& customer, int page, double stake, double win, const QVariantList& extra = {},
           const QString& game = k539) {
    // The default date is added only if extra brings no 時間 of its own, so the column is named once
    // in the insert. A test that needs a bet on another date passes 時間 itself.
    data->bet(QStringLiteral("26010210%1D").arg(++serial, 4, 10, QLatin1Char('0')), customer, kPeriod, game, page,
              u8("客戶"),
              QVariantList{"下注金額", stake, "中獎金額", win} +
                  (extra.contains(u8("時間")) ? QVariantList{} : QVariantList{"時間", kDate}) + extra);
  }
  // The name is the code with 名 appended, so G1 is stored as G1名. Customers point to their agent
  // by that name through 歸屬代理, not by the code. A column at the end of extra without a value is
  // dropped by the loop's bound.
  void party(const QString& code, const QString& type, const QVariantList& extra = {}) {
    QStringList cols{"編號", "姓名", "類型"};
    QVariantList vals{code, code + u8("名"), type};
    for (int i = 0; i + 1 < extra.size(); i += 2) {
      cols << extra[i].toString();
      vals << extra[i + 1];
    }
    data->insert("客戶資料", cols, vals);
  }
  // Period and game are fixed here, so the summary tests differ only in party, page and amount
  // formats. The last argument picks the formats and leaves the figures read from the database
  // alone.
  SummaryChoice choice(const QString& code, const QString& type, bool wide = false) {
    return {code, type, kPeriod, GameKind::Jin539, AmountFormats::forProfile(wide)};
  }
};

TEST_P(BetQueriesTest, PageListLabelsSumsAndBalancesBySide) {
  // The three parties get the same two bets: stakes 100.5 + 20.25 = 120.75 and wins 0 + 50. The
  // customer's balance is stake minus win, 70.75. For 上組 and 代理 the same figures give -70.75, so
  // the side decides the sign and not the data.
  for (const char* code : {"A1", "U1", "G1"}) {
    bet(u8(code), 3, 100.5, 0);
    bet(u8(code), 3, 20.25, 50);
  }
  // Pages go in as 10, 1, 107, so the expected order can't come from insertion. Sorting the bare
  // numbers as text would also fail, since 107 would come before 3. Labels are padded to two
  // digits, which leaves 107 as it is.
  bet(QStringLiteral("A1"), 10, 5, 0);
  bet(QStringLiteral("A1"), 1, 5, 0);
  bet(QStringLiteral("A1"), 107, 5, 0);
  bet(QStringLiteral("A1"), 1, 5, 0, {}, u8("大樂透"));  // another game
  auto a = ListCustomerPages(**t, QStringLiteral("A1"), u8("客戶"), kPeriod, GameKind::Jin539);
  ASSERT_TRUE(a);
  QStringList labels;
  for (const PageRow& r : a->rows) labels << r.label;
  EXPECT_EQ(labels, (QStringList{"01", "03", "10", "107"}));
  EXPECT_EQ(a->ReportPageNumber, QStringLiteral("107"));
  // Only the 今彩539 bet counts on page 1. If the 大樂透 bet on the same page were let in, the stake
  // would be 10.
  EXPECT_EQ(a->rows[0].stake, QStringLiteral("5"));
  const PageRow& p3 = a->rows[1];
  EXPECT_EQ(p3.stake, QStringLiteral("120.75"));
  EXPECT_EQ(p3.win, QStringLiteral("50"));
  EXPECT_EQ(p3.balance, QStringLiteral("70.75"));
  EXPECT_EQ(p3.negative, (std::array<bool, 3>{false, false, false}));
  for (const auto& [code, type] : {std::pair{"U1", "上組"}, std::pair{"G1", "代理"}}) {
    auto u = ListCustomerPages(**t, u8(code), u8(type), kPeriod, GameKind::Jin539);
    ASSERT_TRUE(u);
    ASSERT_EQ(u->rows.size(), 1u);
    EXPECT_EQ(u->rows[0].balance, QStringLiteral("-70.75")) << type;
    // The flags run in the order stake, win, balance, and here only the balance falls below zero.
    EXPECT_EQ(u->rows[0].negative, (std::array<bool, 3>{false, false, true})) << type;
  }
  auto none = ListCustomerPages(**t, QStringLiteral("ZZ"), u8("客戶"), kPeriod, GameKind::Jin539);
  // A code with no bets is a successful read with no rows, so callers must tell an empty list
  // apart from a failed query.
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->rows.empty());
  // The label goes back to the plain page number by losing its leading zero. Text that is no
  // number becomes 0 instead of an error.
  EXPECT_EQ(pageNumberOfLabel(QStringLiteral("03")), QStringLiteral("3"));
  EXPECT_EQ(pageNumberOfLabel(QStringLiteral("x")), QStringLiteral("0"));
}

TEST_P(BetQueriesTest, UnitPricesOfTheChosenGameByName) {
  // The letter after the bet kind selects the game's price column: A for Jin539, D for TianTianLe,
  // B for DaLeTou. Each 二星 column has its own price, so a wrong letter shows up at once, and 0.73
  // under C must not appear in any case below.
  party(QStringLiteral("A1"), u8("客戶"),
        {"二星A", 0.7, "二星D", 0.71, "二星B", 0.72, "二星C", 0.73, "特號B", 1.5, "全車B", 2.5, "樂翻天B", 9.0, "群組",
         u8("甲,乙")});
  // This row exists but holds an empty group and a price of 0. It must read the same as the
  // missing customer XX, without a failure.
  party(QStringLiteral("A2"), u8("客戶"), {"群組", QString(""), "二星A", 0});
  struct Case {
    const char* code;
    GameKind game;
    double twoStar, special, fullCar, reverse;
    const char* group;
  };
  // 特號, 全車 and 樂翻天 are priced only under B, so the A and D games expect 0 for them. A price must
  // not be borrowed from another game's column.
  const Case cases[] = {
      {"A1", GameKind::Jin539, 0.7, 0, 0, 0, "甲,乙"},
      {"A1", GameKind::TianTianLe, 0.71, 0, 0, 0, "甲,乙"},  // D, not the alphabet's order
      {"A1", GameKind::DaLeTou, 0.72, 1.5, 2.5, 9, "甲,乙"},
      {"A2", GameKind::Jin539, 0, 0, 0, 0, ""},
      {"XX", GameKind::Jin539, 0, 0, 0, 0, ""},  // no row: prices 0, no group
  };
  for (const Case& c : cases) {
    auto r = LoadCustomerRates(**t, u8(c.code), c.game);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->UnitPrices[0], c.twoStar) << c.code;
    EXPECT_DOUBLE_EQ(r->UnitPrices[3], c.special) << c.code;  // 特別號 before 全車
    EXPECT_DOUBLE_EQ(r->UnitPrices[4], c.fullCar) << c.code;
    EXPECT_DOUBLE_EQ(r->UnitPrices[9], c.reverse) << c.code;
    EXPECT_EQ(r->BetCustomerGroup, u8(c.group)) << c.code;
  }
}

TEST_P(BetQueriesTest, PageSummaryRowsFromTheShownTexts) {
  // Four different prices make a swapped column visible. 0.775 is chosen because it needs more
  // than two decimals, so the narrow and the wide formats give different products later on.
  party(QStringLiteral("A1"), u8("客戶"), {"二星A", 0.775, "三星A", 2, "特號A", 1, "特尾A", 0.5});
  party(QStringLiteral("U1"), u8("上組"), {"二星A", 0.775});
  for (const char* code : {"A1", "U1"}) {
    bet(u8(code), 1, 700, 300, {"二星碰數", 2, "二星中獎", 1, "特別號碰數", 4, "台三碰數", 1.5});
    bet(u8(code), 1, 300, 0, {"二星碰數", 1, "三星碰數", 0.25});
    // The large figures on page 2 would change every sum if the page filter failed: the 二星
    // combinations would be 103 instead of 3.
    bet(u8(code), 2, 999, 999, {"二星碰數", 100});
  }
  // The page may come as the padded label 01 or as the plain number 1, which the later calls use.
  // Both must find the same bets.
  auto s = FillPageSummary(**t, choice(QStringLiteral("A1"), u8("客戶")), QStringLiteral("01"));
  ASSERT_TRUE(s);
  const auto& c = s->cells;
  EXPECT_EQ(c[0][1], u8("合計碰數"));
  EXPECT_EQ(c[0][2], QStringLiteral("3"));  // combinations of page 1 only
  EXPECT_EQ(c[0][3], QStringLiteral("0.25"));
  EXPECT_EQ(c[0][6], QStringLiteral("4"));     // 特別號 in column 6
  EXPECT_EQ(c[0][8], QStringLiteral("1.5"));   // 台三 under 特三尾
  EXPECT_EQ(c[1][2], QStringLiteral("0.78"));  // 0.775 through "0.00"
  EXPECT_EQ(c[2][2], QStringLiteral("2.3"));   // 3 x 0.78 = 2.34
  // 0.25 combinations at a price of 2 give 0.5, so fractional combinations are multiplied as they
  // are and not rounded first.
  EXPECT_EQ(c[2][3], QStringLiteral("0.5"));
  EXPECT_EQ(c[2][6], QStringLiteral("4.0"));
  EXPECT_EQ(c[2][8], QStringLiteral("0.8"));  // 1.5 x 0.50 = 0.75, half away from zero
  EXPECT_EQ(c[3][2], QStringLiteral("1.0"));
  EXPECT_EQ(c[4][2], QStringLiteral("1000.0"));
  EXPECT_EQ(c[4][4], QStringLiteral("300.0"));
  EXPECT_EQ(c[4][6], QStringLiteral("700.0"));
  // The amounts subtracted are the rounded ones from the row above. They add up to 7.6, and the
  // remainder of 992.4 is shown as a whole number in this format.
  EXPECT_EQ(c[4][8], QStringLiteral("992"));  // 1000 - (2.3 + 0.5 + 4.0 + 0.8)
  EXPECT_TRUE(s->highlighted);
  EXPECT_EQ(s->bets.size(), 2u);
  auto u = FillPageSummary(**t, choice(QStringLiteral("U1"), u8("上組")), QStringLiteral("1"));
  ASSERT_TRUE(u);
  // An upper level sees the 700 from the other side, as in the page list.
  EXPECT_EQ(u->cells[4][6], QStringLiteral("-700.0"));
  auto wide = FillPageSummary(**t, choice(QStringLiteral("A1"), u8("客戶"), true), QStringLiteral("1"));
  ASSERT_TRUE(wide);
  // The wide formats keep 0.775 whole, so the product is 3 x 0.775 = 2.325 and not 2.34. The
  // difference becomes 1000 - (2.325 + 0.5 + 4 + 0.75) = 992.425, shown as 992.43. Amount texts of
  // one format can't be reused for the other.
  EXPECT_EQ(wide->cells[1][2], QStringLiteral("0.7750"));
  EXPECT_EQ(wide->cells[2][2], QStringLiteral("2.325"));
  EXPECT_EQ(wide->cells[2][8], QStringLiteral("0.750"));
  EXPECT_EQ(wide->cells[3][2], QStringLiteral("1.000"));
  EXPECT_EQ(wide->cells[4][2], QStringLiteral("1000.000"));
  EXPECT_EQ(wide->cells[4][8], QStringLiteral("992.43"));
}

TEST_P(BetQueriesTest, SummariesWithoutBetsAndOverAllPages) {
  party(QStringLiteral("A1"), u8("客戶"), {"二星A", 0.1, "三星A", 0.2, "四星A", 0.3});
  bet(QStringLiteral("A1"), 1, 0.3, 0, {"二星碰數", 1, "三星碰數", 1});
  bet(QStringLiteral("A1"), 2, 0.3, 0, {"四星碰數", 1});
  // Page 9 holds no bets. The captions and a difference of 0 are still filled in, while the price
  // row stays blank even though the customer has prices.
  auto empty = FillPageSummary(**t, choice(QStringLiteral("A1"), u8("客戶")), QStringLiteral("9"));
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->highlighted);
  EXPECT_TRUE(empty->bets.empty());
  EXPECT_EQ(empty->cells[4][3], u8("中獎$"));
  EXPECT_EQ(empty->cells[4][5], u8("應收付$"));
  EXPECT_EQ(empty->cells[4][7], u8("漲價差額$"));
  EXPECT_EQ(empty->cells[4][8], QStringLiteral("0"));
  EXPECT_EQ(empty->cells[1][2], QString());  // no price row
  EXPECT_EQ(empty->BetStake, 0);
  // Over both pages: 0.1 + 0.2 + 0.3 priced exactly 0.6 against the stakes of 0.6.
  auto period = FillCustomerPeriodSummary(**t, choice(QStringLiteral("A1"), u8("客戶"), true));
  ASSERT_TRUE(period);
  EXPECT_EQ(period->bets.size(), 2u);
  // As plain doubles, 0.1 + 0.2 + 0.3 lands slightly above 0.6. The expected text is a clean zero
  // without a minus sign.
  EXPECT_EQ(period->cells[4][8], QStringLiteral("0.00"));
}

// The period's priced total is rounded to AmountFormatFine after each addition, the page's is a
// plain sum: 0.1 + 0.2 priced against a stake of 0.305 leaves 0.005 over the period ("0.01"), and
// the plain double sum just above 0.3 leaves less than half a cent on the page ("0.00").
TEST_P(BetQueriesTest, PeriodPricedTotalStaysRoundedWhileThePageSumIsPlain) {
  party(QStringLiteral("A1"), u8("客戶"), {"二星A", 0.1, "三星A", 0.2});
  // One bet on one page feeds both summaries, so the different results below come from the way the
  // priced amounts are added and not from different data.
  bet(QStringLiteral("A1"), 1, 0.305, 0, {"二星碰數", 1, "三星碰數", 1});
  auto period = FillCustomerPeriodSummary(**t, choice(QStringLiteral("A1"), u8("客戶"), true));
  ASSERT_TRUE(period);
  EXPECT_EQ(period->cells[2][2], QStringLiteral("0.100"));
  EXPECT_EQ(period->cells[2][3], QStringLiteral("0.200"));
  EXPECT_EQ(period->cells[4][8], QStringLiteral("0.01"));
  auto page = FillPageSummary(**t, choice(QStringLiteral("A1"), u8("客戶"), true), QStringLiteral("1"));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->cells[4][8], QStringLiteral("0.00"));
}

TEST_P(BetQueriesTest, AgentMarginsFromUnitPricesAlone) {
  // A margin is the customer's price minus the agent's price, times the combinations, summed over
  // the bet kinds. The agent's own prices are therefore the base for each figure below.
  party(QStringLiteral("G1"), u8("代理"), {"二星A", 70, "三星A", 10, "樂翻天A", 50});
  party(QStringLiteral("G2"), u8("代理"));  // no customers
  party(QStringLiteral("G3"), u8("代理"));  // customers without bets
  // C2 is stored before C1, yet the result must list C1 first. C1 has a price for 二星 alone, and
  // its bets use no other kind.
  party(QStringLiteral("C2"), u8("客戶"), {"歸屬代理", u8("G1名"), "二星A", 75, "三星A", 8, "樂翻天A", 50.25});
  party(QStringLiteral("C1"), u8("客戶"), {"歸屬代理", u8("G1名"), "二星A", 72.5});
  party(QStringLiteral("C3"), u8("客戶"), {"歸屬代理", u8("G3名")});
  // C2: two bets on page 3, the second with a rise in its stake; one on page 1.
  bet(QStringLiteral("C2"), 3, 1000, 0, {"二星碰數", 10});                        // (75-70) x 10 = 50
  bet(QStringLiteral("C2"), 3, 999, 0, {"三星碰數", 4, "反轉碰數", 2});           // (8-10) x 4 + 0.25 x 2 = -7.5
  bet(QStringLiteral("C2"), 1, 10, 0, {"二星碰數", 1});                           // 5
  bet(QStringLiteral("C1"), 3, 20, 0, {"二星碰數", 2});                           // 2.5 x 2 = 5
  bet(QStringLiteral("C1"), 3, 20, 0, {"二星碰數", 2, "時間", u8("115/01/03")});  // another date
  auto g1 = ComputeAgentMargins(**t, QStringLiteral("G1"), u8("G1名"), kDate, k539);
  ASSERT_TRUE(g1);
  // The total is 50 - 7.5 + 5 + 5 = 52.5. Stakes play no part in it: C2's 999 adds to the page's
  // stake but not to its margin.
  EXPECT_EQ(g1->total, QStringLiteral("52.5"));
  ASSERT_EQ(g1->pages.size(), 3u);
  auto row = [](const AgentPage& p) { return QStringList{p.customerCode, p.customerName, p.page, p.stake, p.margin}; };
  // Rows run by customer code, then by page. Had the bet of 115/01/03 been counted, this one would
  // show a stake of 40 and a margin of 10.
  EXPECT_EQ(row(g1->pages[0]), (QStringList{"C1", u8("C1名"), "3", "20", "5"}));
  EXPECT_EQ(row(g1->pages[1]), (QStringList{"C2", u8("C2名"), "1", "10", "5"}));
  // Both bets of page 3 fall into one row: 1000 + 999 = 1999 for the stake and 50 - 7.5 = 42.5 for
  // the margin.
  EXPECT_EQ(row(g1->pages[2]), (QStringList{"C2", u8("C2名"), "3", "1999", "42.5"}));
  for (const char* agent : {"G2", "G3"}) {
    auto g = ComputeAgentMargins(**t, u8(agent), u8(agent) + u8("名"), kDate, k539);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->total, QStringLiteral("0")) << agent;
    EXPECT_TRUE(g->pages.empty()) << agent;
  }
  // A draw of no game: "0" everywhere.
  auto none = ComputeAgentMargins(**t, QStringLiteral("G1"), u8("G1名"), kDate, u8("樂透"));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->total, QStringLiteral("0"));
  EXPECT_TRUE(none->pages.empty());
  // A customer priced below the agent: a negative margin.
  bet(QStringLiteral("C2"), 5, 10, 0, {"三星碰數", 1});
  auto again = ComputeAgentMargins(**t, QStringLiteral("G1"), u8("G1名"), kDate, k539);
  ASSERT_TRUE(again);
  // The new bet gives (8 - 10) x 1 = -2. C2 is the last customer and 5 its highest page, so the
  // row is at the end. The total drops from 52.5 to 50.5.
  EXPECT_EQ(again->pages.back().margin, QStringLiteral("-2"));
  EXPECT_EQ(again->total, QStringLiteral("50.5"));
  auto agents = readAgents(**t);
  ASSERT_TRUE(agents);
  // Only parties of type 代理 are read: six parties are stored and three are agents. Row indexes
  // count from 0, so 2 is the last agent.
  EXPECT_EQ(agents->count(), 3);
  EXPECT_EQ(agents->text(2, QStringLiteral("編號")), QStringLiteral("G3"));
}

// A page's running stake is read back from its text before each addition: rounded to three
// decimals at every step, and past 10^11 only to the 15 digits a text shows.
TEST_P(BetQueriesTest, AgentPageStakeIsReadBackFromItsTextBeforeEachAddition) {
  struct Case {
    const char* customer;
    std::vector<double> stakes;
    const char* stake;
  };
  // For C2 each step makes 0.3004, which is written as 0.3 and read again, so the small stakes
  // never add up. In C6 the first step gives 99999999999.75, which has 13 digits and survives the
  // text, so the next 0.25 completes 100000000000.
  const std::vector<Case> cases{
      {"C1", {0.1, 0.2}, "0.3"},
      {"C2", {0.3, 0.0004, 0.0004, 0.0004}, "0.3"},  // a plain sum would show 0.301
      {"C3", {1.0004, 0.0004}, "1"},
      {"C4", {-2.5, 1.25}, "-1.25"},
      {"C5", {1000000000000.004, 0.002}, "1000000000000"},  // the text shows 1000000000000
      {"C6", {99999999999.5, 0.25, 0.25}, "100000000000"},
  };
  party(QStringLiteral("G1"), u8("代理"));
  for (const Case& c : cases) {
    // Each customer bets on page 1 alone and gives one result row. The codes rise in the order of
    // the cases, which lets the loop below match rows and cases by index.
    party(u8(c.customer), u8("客戶"), {"歸屬代理", u8("G1名")});
    for (double stake : c.stakes) bet(u8(c.customer), 1, stake, 0);
  }
  auto g = ComputeAgentMargins(**t, QStringLiteral("G1"), u8("G1名"), kDate, k539);
  ASSERT_TRUE(g);
  ASSERT_EQ(g->pages.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(g->pages[i].customerCode, u8(cases[i].customer));
    EXPECT_EQ(g->pages[i].stake, u8(cases[i].stake)) << cases[i].customer;
  }
}

TEST_P(BetQueriesTest, AgentPageListingStartsItsTotalsAtZero) {
  bet(QStringLiteral("C1"), 3, 100, 5,
      {"連碰柱碰", u8("連碰"), "資料", QStringLiteral("01,02"), "二星", 2, "二星碰數", 2, "天二", 3, "天二碰數", 6,
       "互碰", true, "車漲", u8("降 倍")});
  // The units and combinations are 0 but a win is stored. The cell then shows just the win, and
  // the win still enters the total.
  bet(QStringLiteral("C1"), 3, 10, 7, {"連碰柱碰", u8("反轉"), "反轉", 0, "反轉碰數", 0, "反轉中獎", 7});
  bet(QStringLiteral("C1"), 3, 10, 0, {"連碰柱碰", u8("連柱碰"), "三星", 1, "三星碰數", 4.0004});
  // The listing is run twice on unchanged data. Totals kept from the first run would double, for
  // example the win total from 12 to 24.
  for (int run = 0; run < 2; ++run) {
    auto l = ListAgentPageBets(**t, kDate, k539, QStringLiteral("C1"), QStringLiteral("3"), AmountFormats{});
    ASSERT_TRUE(l);
    ASSERT_EQ(l->rows.size(), 3u);
    EXPECT_EQ(l->rows[0][1], QStringLiteral("0001D"));
    EXPECT_EQ(l->rows[0][3], u8("01,02互碰(降 倍 )"));
    EXPECT_EQ(l->rows[0][4], QStringLiteral("3"));  // 天二 over 二星
    EXPECT_EQ(l->rows[0][8], QStringLiteral("100"));
    EXPECT_EQ(l->rows[1][7], QStringLiteral("7"));  // the win alone
    EXPECT_EQ(l->rows[2][5], QStringLiteral("1"));  // 連柱碰 like 連碰
    EXPECT_DOUBLE_EQ(l->comboTotals[K二星], 2);
    EXPECT_DOUBLE_EQ(l->comboTotals[K天二], 6);
    // The stored 4.0004 is expected back as 4, so the combination totals are rounded as they are
    // summed.
    EXPECT_DOUBLE_EQ(l->comboTotals[K三星], 4);
    EXPECT_DOUBLE_EQ(l->BetWinTotal, 12);  // the same on the second run
  }
}

TEST_P(BetQueriesTest, AgentSheetReadsItsDrawAndItsPageBySerial) {
  data->draw(k539, kPeriod, kDate, {"03", "13", "23", "38", "09"});
  auto d = readDrawOnDate(**t, k539, kDate);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->drawn.mid(0, 5), (QStringList{"03", "13", "23", "38", "09"}));
  // A game without a draw on that date is a successful read with an empty number list, not a
  // failure.
  auto none = readDrawOnDate(**t, u8("大樂透"), kDate);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->drawn.isEmpty());
  bet(QStringLiteral("C1"), 3, 1, 0);
  bet(QStringLiteral("C1"), 3, 2, 0);
  bet(QStringLiteral("C1"), 4, 3, 0);
  // The bet on page 4 must stay out, and the two others must come in serial order, which here is
  // the order of insertion.
  auto bets = readAgentPageBets(**t, kDate, k539, QStringLiteral("C1"), QStringLiteral("3"));
  ASSERT_TRUE(bets);
  ASSERT_EQ(bets->size(), 2u);
  EXPECT_EQ((*bets)[0].bet.stake, 1);
  EXPECT_EQ((*bets)[1].bet.stake, 2);
}

// Each test above runs once for every profile in the list, so its expectations must hold on all of
// them.
INSTANTIATE_TEST_SUITE_P(Profiles, BetQueriesTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
