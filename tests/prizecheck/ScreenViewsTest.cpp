/*
 * Checks the queries and the display rules behind the prize check screen. The parameterised tests
 * write rows through data, run a loader on the database behind t, unwrap its result with ok and
 * compare columns, sums and order. The plain tests need no database: they build Rows in memory or
 * pass values straight to the functions. PairingCheckTest adds helpers that write bets as customer
 * and upper pairs and record the progress texts. Parameterised tests run once per profile through
 * the instantiations near the end.
 */
#include <gtest/gtest.h>

#include "db/Query.h"
#include "prizecheck/DrawBalls.h"
#include "prizecheck/PairingCheck.h"
#include "prizecheck/PeriodLists.h"
#include "prizecheck/ResultViews.h"
#include "prizecheck/StatementLaunch.h"
#include "ScreenFixture.h"
#include "support/TestDb.h"

using namespace tovak;
using namespace tovak::prizecheck;

namespace {

// Stored in 種類 and has to be the text that the loaders look for when given GameKind::Jin539;
// otherwise the queries would find none of these rows.
const QString k539 = QStringLiteral("今彩539");
const QString kP1 = QStringLiteral("115001");
// Higher than kP1, which makes it the newest draw wherever both are written.
const QString kP2 = QStringLiteral("115002");

class ScreenQueries : public test::ScreenDbTest {
 public:
  // Reports a failed Result and then returns a default T, so the test goes on with an empty value.
  // The check cannot be a fatal assertion, since those need a function returning void. T must be
  // default constructible.
  template <class T>
  T ok(Result<T> r) {
    EXPECT_TRUE(r) << (r ? "" : r.error().message.toStdString());
    return r ? *r : T{};
  }
};

// Keeps the order of the rows, so comparing the list also checks how the query sorted them.
QStringList column(const Rows& rows, const char* name) {
  QStringList out;
  for (int r = 0; r < rows.count(); ++r) out << rows.text(r, QString::fromUtf8(name));
  return out;
}

// Customers of a period and their rates.
TEST_P(ScreenQueries, PeriodCustomersOfTheNewestDrawWithTheirHighestPage) {
  // Customer 9 bets on pages 1, 2 and 5 and must come back as one row with page 5. Codes sort as
  // text, which puts 10 before 9. NOBODY has a bet but no customer row, and Z has bet in the older
  // draw alone, so neither is listed and Z's page 7 appears nowhere.
  data->draw(k539, kP1);
  data->draw(k539, kP2);
  data->customer("9", "九", "客戶", 9);
  data->customer("10", "十", "客戶", 10);
  data->customer("U1", "上", "上組", 1);
  data->customer("G1", "代", "代理", 2);
  data->customer("Z", "無注", "客戶", 3);
  for (int page : {1, 2, 5}) data->bet(QStringLiteral("S9-%1D").arg(page), "9", kP2, k539, page, "客戶");
  data->bet("S10D", "10", kP2, k539, 1, "客戶");
  data->bet("SU1U", "U1", kP2, k539, 3, "上組");
  data->bet("SG1D", "G1", kP2, k539, 1, "代理");
  data->bet("SXD", "NOBODY", kP2, k539, 1, "客戶");
  data->bet("SZD", "Z", kP1, k539, 7, "客戶");  // an older draw
  const PeriodCustomers c = ok(LoadPeriodCustomers(**t, GameKind::Jin539));
  EXPECT_EQ(c.period, kP2);
  EXPECT_EQ(column(c.customers, "編號"), (QStringList{"10", "9", "G1", "U1"}));
  EXPECT_EQ(column(c.customers, "頁碼"), (QStringList{"1", "5", "1", "3"}));
  EXPECT_EQ(column(c.customers, "類型"), (QStringList{"客戶", "客戶", "代理", "上組"}));
  ASSERT_EQ(c.customers.columns.size(), 26);
  EXPECT_EQ(c.customers.columns[25], QStringLiteral("群組"));
  // Row 0 is customer 10, written with 二星 10 and 天三 11. The differing values show that the list of
  // nine starts at the first of these columns and ends at the second.
  const QStringList take = takePercentages(c.customers, 0);
  ASSERT_EQ(take.size(), 9);
  EXPECT_EQ(take.first().toDouble(), 10.0);
  EXPECT_EQ(take.last().toDouble(), 11.0);
}

// The first load meets a database without draws and must succeed with an empty period. Later kP2
// is the newest draw and has no bets: the loader stays on it and lists nobody, rather than falling
// back to kP1, where A has a bet.
TEST_P(ScreenQueries, NewestDrawWithoutBetsListsNoCustomerAndNoDrawNoPeriod) {
  EXPECT_TRUE(ok(LoadPeriodCustomers(**t, GameKind::Jin539)).period.isEmpty());
  data->draw(k539, kP1);
  data->draw(k539, kP2);
  data->customer("A", "甲");
  data->bet("S1D", "A", kP1, k539, 1, "客戶");
  const PeriodCustomers c = ok(LoadPeriodCustomers(**t, GameKind::Jin539));
  EXPECT_EQ(c.period, kP2);
  EXPECT_TRUE(c.customers.empty());
}

// The draw results grid.
TEST_P(ScreenQueries, ResultRowsPerCustomerPageAndSideStakeLessWinsForEverySide) {
  // Bets 1D and 2D share customer, page and side and merge into one row: stake 100 + 50 = 150,
  // 應收應付 150 - 30 = 120, 二星碰數 2 + 1 = 3. Page 2 gives 10 - 80 = -70. The upper row keeps the same
  // sign rule, 90 - 27 = 63. The two bets of 999 belong to another period and another game and
  // would distort the sums if a filter were lost.
  data->bet("1D", "A", kP1, k539, 1, "客戶", {"下注金額", 100, "中獎金額", 30, "二星碰數", 2});
  data->bet("2D", "A", kP1, k539, 1, "客戶", {"下注金額", 50, "中獎金額", 0, "二星碰數", 1, "反轉碰數", 4});
  data->bet("3D", "A", kP1, k539, 2, "客戶", {"下注金額", 10, "中獎金額", 80});
  data->bet("1U", "A", kP1, k539, 1, "上組", {"下注金額", 90, "中獎金額", 27});
  data->bet("9D", "A", kP2, k539, 1, "客戶", {"下注金額", 999});
  data->bet("8D", "A", kP1, QStringLiteral("大樂透"), 1, "客戶", {"下注金額", 999});
  const Rows r = ok(readCustomerResults(**t, GameKind::Jin539, kP1));
  ASSERT_EQ(r.columns.size(), 16);
  EXPECT_EQ(r.columns[4], QStringLiteral("二星碰數"));
  EXPECT_EQ(r.columns[13], QStringLiteral("反轉碰數"));
  ASSERT_EQ(r.count(), 3);
  QStringList seen;
  for (int i = 0; i < 3; ++i)
    seen << QStringLiteral("%1|%2|%3|%4|%5|%6")
                .arg(r.text(i, "頁碼"), r.at(i, "上下組").toString())
                .arg(r.at(i, "下注總金額").toDouble())
                .arg(r.at(i, "二星碰數").toDouble())
                .arg(r.at(i, "反轉碰數").toDouble())
                .arg(r.at(i, "應收應付").toDouble());
  // Sorting the texts keeps the test independent of the order in which the query returns the
  // groups.
  seen.sort();
  EXPECT_EQ(seen, (QStringList{"1|上組|90|0|0|63", "1|客戶|150|3|4|120", "2|客戶|10|0|0|-70"}));
}

// The summary tab totals.
TEST_P(ScreenQueries, SummaryRowsAndTotalsBySide) {
  // Sides 客戶 and 代理 add up in total row 0, while 上組 and the empty side go to row 1. In binary 0.1
  // + 0.2 is not exactly 0.3, yet the text must read 0.3. Rows 2 and 3 hold the reduced counts of
  // the same two groups, hence 0.5 from bet 1D and 1.25 from bet 3U.
  data->bet("1D", "A", kP1, k539, 1, "客戶", {"二星碰數", 0.1, "二星中獎", 1, "二星降碰", 0.5});
  data->bet("2D", "B", kP1, k539, 1, "代理", {"二星碰數", 0.2, "反轉中獎", 2});
  data->bet("3U", "C", kP1, k539, 1, "上組", {"二星碰數", 7, "四星降碰", 1.25});
  data->bet("4U", "D", kP1, k539, 1, "", {"全車碰數", 3, "全車中獎", 5});
  data->bet("5D", "E", kP1, QStringLiteral("大樂透"), 1, "客戶", {"二星碰數", 100});
  const Rows s = ok(readSummary(**t, GameKind::Jin539, kP1));
  ASSERT_EQ(s.columns.size(), 27);
  EXPECT_EQ(s.columns[26], QStringLiteral("四星降碰"));
  EXPECT_EQ(column(s, "客戶編號"), (QStringList{"A", "B", "C", "D"}));
  // Columns 2 to 11 of a total row hold the counts and 12 to 21 the wins in the same order, so a
  // win stands ten columns after its count: 全車 is at 5 and 15.
  const auto totals = FillSummaryTotals(s);
  EXPECT_EQ(totals[0][1], QStringLiteral("總合計"));
  EXPECT_EQ(totals[0][2], QStringLiteral("0.3"));
  EXPECT_EQ(totals[0][12], QStringLiteral("1"));  // 二星中獎
  EXPECT_EQ(totals[0][21], QStringLiteral("2"));  // 反轉中獎
  EXPECT_EQ(totals[1][2], QStringLiteral("7"));
  EXPECT_EQ(totals[1][5], QStringLiteral("3"));  // 全車碰數 of the empty side
  EXPECT_EQ(totals[1][15], QStringLiteral("5"));
  EXPECT_EQ(totals[2][2], QStringLiteral("0.5"));
  EXPECT_EQ(totals[3][4], QStringLiteral("1.25"));
  EXPECT_EQ(totals[3][5], QString());  // rows 3 and 4 stop at column 4
}

// Rows{} has no columns either, so the totals must cope with fields that cannot be found. The
// first two rows show zeros in columns 2 to 21; the last two show them in 2 to 4 and stay empty
// after that.
TEST(SummaryTotals, EmptyPeriodGivesTheFourTitledRowsOfZeros) {
  const auto t = FillSummaryTotals(Rows{});
  const QStringList titles{"總合計", "上組總合計", "客戶降倍碰數", "上組降倍碰數"};
  for (size_t r = 0; r < 4; ++r) {
    EXPECT_EQ(t[r][1], titles[static_cast<int>(r)]);
    EXPECT_EQ(t[r][0], QString());
    for (int c = 2; c <= 21; ++c)
      EXPECT_EQ(t[r][static_cast<size_t>(c)], (r < 2 || c <= 4) ? QStringLiteral("0") : QString()) << r << "," << c;
  }
}

TEST(SummaryTotals, NullSumAddsNothingAndCallingTwiceGivesTheSame) {
  Rows s;
  s.columns << "上下組" << summarySumFields();
  QVariantList row{QStringLiteral("客戶")};
  // One typed null for each of the 23 sum fields. Index 0 is the side, so row[1] is the first sum
  // and ends up in total column 2: 2500.5 twice gives 5001. Untouched fields must total 0.
  for (int i = 0; i < 23; ++i) row << QVariant(QMetaType(QMetaType::Double));
  row[1] = 2500.5;
  s.values.push_back(row);
  s.values.push_back(row);
  const auto a = FillSummaryTotals(s);
  EXPECT_EQ(a[0][2], QStringLiteral("5001"));
  EXPECT_EQ(a[0][3], QStringLiteral("0"));
  // A second call must start from zero; sums kept between calls would double the figures.
  EXPECT_EQ(FillSummaryTotals(s), a);
}

// The summary grid colours.
TEST(SummaryColours, ByPartyTypeAndRowParity) {
  // Only 客戶 rows alternate, with the stronger pair on even rows. 代理 keeps the light customer pair
  // on both. Any other text tried here, even an empty one or 客戶 with a trailing space, takes the
  // upper colours, so the side is compared exactly.
  struct Case {
    const char* side;
    int row;
    BgrColour bet, won;
  } cases[] = {
      {"客戶", 1, 0xC0FFFF, 0xFFFFC0}, {"客戶", 2, 0xFFFF, 0xC0C000},   {"客戶", 3, 0xC0FFFF, 0xFFFFC0},
      {"代理", 1, 0xC0FFFF, 0xFFFFC0}, {"代理", 2, 0xC0FFFF, 0xFFFFC0}, {"上組", 1, 0xC0C0FF, 0xC0FFC0},
      {"上組", 2, 0x8080FF, 0x80FF80}, {"", 1, 0xC0C0FF, 0xC0FFC0},     {"客戶 ", 2, 0x8080FF, 0x80FF80},
  };
  for (const Case& c : cases) {
    const SummaryRowColours got = summaryRowColours(QString::fromUtf8(c.side), c.row);
    EXPECT_EQ(got.key, 0xFFC0C0u);
    EXPECT_EQ(got.bet, c.bet) << c.side << c.row;
    EXPECT_EQ(got.won, c.won) << c.side << c.row;
  }
}

// The period grid and the results grid look.
TEST(GridLook, PeriodCellsResultSidesAndAmountTexts) {
  // Text colour and background are decided separately, and an empty optional means the cell sets
  // no colour of its own. A negative balance gets 0xFF, which is red because the low byte holds
  // red in this colour order. Zero and text that is no number leave the text colour unset.
  EXPECT_EQ(periodCellColours(8, "-10").fore, std::optional<BgrColour>(0xFF));
  EXPECT_EQ(periodCellColours(8, "-10").back, std::optional<BgrColour>(0xFFFFC0));
  EXPECT_FALSE(periodCellColours(13, "0").fore);
  EXPECT_FALSE(periodCellColours(7, "-5").fore);  // only the three balances turn red
  EXPECT_EQ(periodCellColours(12, "-1.5").fore, std::optional<BgrColour>(0xFF));
  EXPECT_EQ(periodCellColours(9, "3").back, std::optional<BgrColour>(0xC0FFFF));
  EXPECT_FALSE(periodCellColours(4, "3").back);
  EXPECT_FALSE(periodCellColours(13, "abc").fore);
  EXPECT_EQ(resultRowBack("客戶"), 0xFFFFC0u);
  EXPECT_EQ(resultRowBack("上組"), 0xC0C0FFu);
  // An agent row takes the upper colour here, unlike in the summary grid, where agents share the
  // customer colours.
  EXPECT_EQ(resultRowBack("代理"), 0xC0C0FFu);
  // Halves round away from zero: .125 becomes .13 and, with whole amounts asked for, 2500.5
  // becomes 2,501. Rounding to even would give .12 and 2,500. Without decimals to show, the
  // fraction is dropped, as in -1,500, and zero becomes an empty text.
  EXPECT_EQ(groupedAmount(1234567.125, false), QStringLiteral("1,234,567.13"));
  EXPECT_EQ(groupedAmount(2500.5, true), QStringLiteral("2,501"));
  EXPECT_EQ(groupedAmount(-1500, false), QStringLiteral("-1,500"));
  EXPECT_EQ(groupedAmount(0, false), QString());
  EXPECT_EQ(groupedAmount(999.4, true), QStringLiteral("999"));
}

// Draw balls.
TEST(DrawBallPictures, ColoursAndPictureNumbers) {
  EXPECT_EQ(ballColour(1), BallColour::Red);
  EXPECT_EQ(ballColour(46), BallColour::Red);
  EXPECT_EQ(ballColour(3), BallColour::Blue);
  EXPECT_EQ(ballColour(48), BallColour::Blue);
  EXPECT_EQ(ballColour(5), BallColour::Green);
  EXPECT_EQ(ballColour(49), BallColour::Green);
  // Leading zeros and surrounding spaces do not matter. Picture 0 stands for no ball and is the
  // answer for null, empty or non-numeric values and for numbers outside 1 to 49.
  struct Case {
    QVariant value;
    int picture;
  } cases[] = {{"07", 7}, {"7", 7}, {" 7 ", 7}, {"00", 0}, {"", 0}, {QVariant(), 0}, {"50", 0}, {"49", 49}, {"x", 0}};
  for (const Case& c : cases) EXPECT_EQ(ballPictureIndex(c.value), c.picture) << c.value.toString().toStdString();
}

// Builds a single draw row. Numbers fill the columns after the period by position, so seven are
// expected, and the word null stands for a null cell, which a list of texts could not express
// clearly.
Rows drawRows(const QString& period, const QStringList& numbers) {
  Rows r;
  r.columns = QStringList{"期別", "號碼一", "號碼二", "號碼三", "號碼四", "號碼五", "號碼六", "特別號"};
  QVariantList row{period};
  for (const QString& n : numbers) row << (n == QStringLiteral("null") ? QVariant() : QVariant(n));
  r.values.push_back(row);
  return r;
}

TEST(DrawBallPictures, TheDrawOfThePeriodByGame) {
  // The row carries seven numbers for every game, so the game alone decides how many are shown:
  // the first five for Jin539 and TianTianLe, whose last two places stay 0 despite 44 and 08, and
  // all seven for DaLeTou.
  const Rows d = drawRows(kP1, {"01", "7", "13", "25", "39", "44", "08"});
  using A = std::array<int, 7>;
  EXPECT_EQ(drawBalls(d, kP1, GameKind::Jin539).pictures, (A{1, 7, 13, 25, 39, 0, 0}));
  EXPECT_EQ(drawBalls(d, kP1, GameKind::TianTianLe).pictures, (A{1, 7, 13, 25, 39, 0, 0}));
  EXPECT_EQ(drawBalls(d, kP1, GameKind::DaLeTou).pictures, (A{1, 7, 13, 25, 39, 44, 8}));
  EXPECT_EQ(drawBalls(d, kP2, GameKind::DaLeTou).pictures, A{});
  // -1 tells a period without a draw row from a draw whose balls are all still 0.
  EXPECT_EQ(drawBalls(d, kP2, GameKind::DaLeTou).drawRow, -1);
  EXPECT_EQ(drawBalls(d, QString(), GameKind::DaLeTou).pictures, A{});  // empty period list
  // Each ball is judged by itself: 00, null and 55 become 0, while 12 keeps the fifth place
  // instead of moving forward.
  const Rows notYet = drawRows(kP1, {"00", "00", "null", "55", "12", "00", "00"});
  EXPECT_EQ(drawBalls(notYet, kP1, GameKind::LiuHeCai).pictures, (A{0, 0, 0, 0, 12, 0, 0}));
  const DrawBalls summary = summaryDrawBalls(d, kP1, GameKind::LiuHeCai);
  EXPECT_EQ(summary.pictures, (A{1, 7, 13, 25, 39, 44, 8}));
  // The tooltip keeps the stored text 08, whereas the picture number is 8. Jin539 shows no special
  // number and so has no tooltip.
  EXPECT_EQ(summary.specialTooltip, std::optional<QString>(QStringLiteral("08")));
  EXPECT_FALSE(summaryDrawBalls(d, kP1, GameKind::Jin539).specialTooltip);
}

// The pairing check of upper and customer rows.
class PairingCheckTest : public ScreenQueries {
 public:
  // Writes two bets whose serials differ only in the closing D or U, which is how the check finds
  // the partner. Unequal tai values make a pair that is found but does not match. The stakes, 10
  // and 9, differ on purpose in every pair, as they must not affect the outcome.
  void pair(const char* serial, double taiD = 1, double taiU = 1, const char* period = "115001") {
    data->bet(QStringLiteral("%1D").arg(serial), "A", period, k539, 1, "客戶", {"台號", taiD, "下注金額", 10});
    data->bet(QStringLiteral("%1U").arg(serial), "U", period, k539, 1, "上組", {"台號", taiU, "下注金額", 9});
  }
  // A pair whose 台號 is stored as null on the sides named.
  void pairWithMissing(const char* serial, bool customerMissing, bool upperMissing) {
    // A null that still carries the type double, so the column is named in the INSERT and receives
    // NULL.
    const QVariant missing(QMetaType(QMetaType::Double));
    data->bet(QStringLiteral("%1D").arg(serial), "A", kP1, k539, 1, "客戶",
              {"台號", customerMissing ? missing : QVariant(1.0)});
    data->bet(QStringLiteral("%1U").arg(serial), "U", kP1, k539, 1, "上組",
              {"台號", upperMissing ? missing : QVariant(1.0)});
  }
  // Runs the check on kP1. The callback gets the number of the current row and the row total; pass
  // texts to collect them as progress texts. New texts are appended, so a vector used for two runs
  // holds both.
  PairingResult check(std::vector<QString>* texts = nullptr) {
    return ok(PairingCheck(**t, GameKind::Jin539, kP1, [texts](int k, int n, const Rows&) {
      if (texts) texts->push_back(pairingProgressText(k, n));
    }));
  }
};

TEST_P(PairingCheckTest, AllPairsIntactRunToTheLastRow) {
  // Five pairs are ten rows, and each row is visited, not each pair, so ten texts arrive.
  for (const char* s : {"1", "2", "3", "4", "5"}) pair(s);
  std::vector<QString> texts;
  const PairingResult r = check(&texts);
  EXPECT_TRUE(r.passed);
  EXPECT_EQ(r.reached, 10);
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(texts[2], QStringLiteral("3/ 10"));
  EXPECT_EQ(texts.back(), QStringLiteral("10/ 10"));
  // twins holds what was found for the last row alone, hence 1 after ten lookups.
  EXPECT_EQ(r.twins.count(), 1);
}

TEST_P(PairingCheckTest, StopCases) {
  struct Case {
    const char* name;
    std::function<void(PairingCheckTest&)> make;
    // Row at which the run must end, counted from 1. With twins it tells the two failures apart: 0
    // means no partner was found, 1 means a partner was found but its 台號 did not match.
    int stopAt;
    int twins;
  };
  const std::vector<Case> cases{
      {"D without U",
       [](PairingCheckTest& f) {
         f.pair("1");
         f.data->bet("2D", "A", kP1, k539, 1, "客戶");
       },
       3, 0},
      {"U without D",
       [](PairingCheckTest& f) {
         // Written before the pair, and the run stops at row 1 although serial 2 is the higher
         // one; with rows taken by serial it would stop at 3.
         f.data->bet("2U", "U", kP1, k539, 1, "上組");
         f.pair("1");
       },
       1, 0},
      {"台號 differs",
       [](PairingCheckTest& f) {
         f.pair("0");
         f.pair("1", 2, 1);
       },
       3, 1},
      {"twin in another period",
       [](PairingCheckTest& f) {
         // The partner exists, but in kP2. The lookup must stay inside the period, so the first
         // row already ends the run with no twin.
         f.data->bet("1D", "A", kP1, k539, 1, "客戶");
         f.data->bet("1U", "U", kP2, k539, 1, "上組");
       },
       1, 0},
      // A missing quantity on either side makes the pair unequal, also against a missing one.
      {"台號 missing on the upper row",
       [](PairingCheckTest& f) {
         f.pair("0");
         f.pairWithMissing("1", false, true);
       },
       3, 1},
      {"台號 missing on the customer row",
       [](PairingCheckTest& f) {
         f.pair("0");
         f.pairWithMissing("1", true, false);
       },
       3, 1},
      {"台號 missing on both rows",
       [](PairingCheckTest& f) {
         f.pair("0");
         f.pairWithMissing("1", true, true);
       },
       3, 1},
  };
  for (const Case& c : cases) {
    // Each case needs an empty database, since leftover rows would shift the stop position.
    // Calling SetUp again replaces t and data.
    SetUp();
    c.make(*this);
    const PairingResult r = check();
    EXPECT_FALSE(r.passed) << c.name;
    EXPECT_EQ(r.reached, c.stopAt) << c.name;
    EXPECT_EQ(r.twins.count(), c.twins) << c.name;
  }
}

TEST_P(PairingCheckTest, AmountsAndTextAreNotCompared) {
  data->bet("1D", "A", kP1, k539, 1, "客戶", {"台號", 1, "下注金額", 10, "中獎金額", 5, "資料", "01,02"});
  data->bet("1U", "U", kP1, k539, 1, "上組", {"台號", 1, "下注金額", 99, "中獎金額", 0, "資料", "03"});
  EXPECT_TRUE(check().passed);
}

TEST_P(PairingCheckTest, EmptyPeriodEndsAtOnceAndASecondRunStartsAgain) {
  // Without rows the callback is never called and reached stays 0. After that one vector collects
  // two runs over the same pair, and the second must count from 1 again.
  std::vector<QString> texts;
  EXPECT_EQ(check(&texts).reached, 0);
  EXPECT_TRUE(texts.empty());
  pair("1");
  check(&texts);
  check(&texts);
  EXPECT_EQ(texts, (std::vector<QString>{"1/ 2", "2/ 2", "1/ 2", "2/ 2"}));
}

TEST(PairingCheck, TwinNumbers) {
  EXPECT_EQ(twinSerial("240101000012D"), QStringLiteral("240101000012U"));
  EXPECT_EQ(twinSerial("240101000012U"), QStringLiteral("240101000012D"));
  // Any last letter other than D leads to D, so an unknown ending is treated like U.
  EXPECT_EQ(twinSerial("240101000012X"), QStringLiteral("240101000012D"));
}

// Statement launchers and the customer search.
TEST(StatementLaunchers, ParametersByButton) {
  // The page is held as text, and 03 has to arrive as the number 3.
  LaunchChoices c{2, QStringLiteral("C3"), kP1, QStringLiteral("03"), QStringLiteral("115/01/02")};
  const ReportParameters r = reportParameters(Statement::CustomerDetail, c);
  EXPECT_EQ(r.ReportGameIndex, 2);
  EXPECT_TRUE(r.ReportPresetFlag);
  EXPECT_EQ(r.ReportCustomerCode, QStringLiteral("C3"));
  EXPECT_EQ(r.ReportPeriod, kP1);
  EXPECT_EQ(r.ReportPageNumber, 3);
  EXPECT_EQ(r.ReportDrawDate, QString());  // not the launcher's to set

  // The daily statement takes the customer and the date, and leaves game, preset flag and period
  // at their defaults even though the launcher has values for them.
  const ReportParameters d = reportParameters(Statement::Daily, c);
  EXPECT_EQ(d.ReportGameIndex, 0);
  EXPECT_FALSE(d.ReportPresetFlag);
  EXPECT_EQ(d.ReportPeriod, QString());
  EXPECT_EQ(d.ReportCustomerCode, QStringLiteral("C3"));
  EXPECT_EQ(d.ReportDrawDate, QStringLiteral("115/01/02"));

  for (Statement s : {Statement::SummaryPortrait, Statement::SummaryLandscape, Statement::PeriodCombinations}) {
    const ReportParameters p = reportParameters(s, c);
    EXPECT_EQ(p.ReportGameIndex, 2);
    EXPECT_TRUE(p.ReportPresetFlag);
    EXPECT_EQ(p.ReportCustomerCode, QStringLiteral("C3"));
    EXPECT_EQ(p.ReportPeriod, kP1);
    // These statements start at page 1, whatever page is chosen; here that is 3.
    EXPECT_EQ(p.ReportPageNumber, 1);
  }
}

TEST(StatementLaunchers, NoChosenRowEmptiesWhatCannotBeRead) {
  // Just the game index is given. The missing texts stay empty, and an empty page text turns into
  // 0.
  const ReportParameters r = reportParameters(Statement::CustomerDetail, LaunchChoices{1});
  EXPECT_EQ(r.ReportCustomerCode, QString());
  EXPECT_EQ(r.ReportPeriod, QString());
  EXPECT_EQ(r.ReportPageNumber, 0);
  EXPECT_EQ(r.ReportGameIndex, 1);
}

TEST(CustomerSearch, ExactCodeThenNameThenCurrentRow) {
  // A given code decides alone: A1 wins over the name 李, and the unknown X finds nothing even
  // though 李 exists. Matching is exact, with case and spaces counting, so a1 is row 1 and neither
  // A nor a spaced A1 matches. The signs % and _ are plain characters: 王 finds row 2, not 王%. With
  // both texts empty the current row is returned, or nothing for -1.
  Rows c;
  c.columns = QStringList{"編號", "姓名"};
  c.values = {{"A1", "王%"}, {"a1", "李"}, {"B_", "王"}};
  struct Case {
    const char* code;
    const char* name;
    int current;
    std::optional<int> found;
  } cases[] = {
      {"a1", "", 0, 1},           {"A1", "李", 2, 0},         {"X", "李", 0, std::nullopt},
      {"", "王", 0, 2},           {"", "王%", 2, 0},          {"", "", 2, 2},
      {"", "", -1, std::nullopt}, {"A", "", 0, std::nullopt}, {" A1", "", 0, std::nullopt},
      {"B_", "", 0, 2},
  };
  for (const Case& k : cases)
    EXPECT_EQ(findCustomer(c, k.current, QString::fromUtf8(k.code), QString::fromUtf8(k.name)), k.found)
        << k.code << "/" << k.name;
  // Current row 0 does not exist in an empty list, so the index has to be checked against the row
  // count.
  EXPECT_EQ(findCustomer(Rows{}, 0, QString(), QString()), std::nullopt);
}

// Parameterised tests run only for suites named here, and the derived fixture is a suite of its
// own, so it needs a second line. Tests of ScreenQueries defined further down are included too,
// because instances are created when the test program starts.
INSTANTIATE_TEST_SUITE_P(Profiles, ScreenQueries, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());
INSTANTIATE_TEST_SUITE_P(Profiles, PairingCheckTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace

namespace {

// The results by page that nothing calls yet.
TEST_P(ScreenQueries, ResultsByPageAddWinAmountsPerCustomerAndPage) {
  // B is written first, yet A must lead the result. NOBODY has no customer row and 6D lies in
  // another period, which leaves two rows.
  data->customer("B", "乙");
  data->customer("A", "甲");
  data->bet("1D", "A", kP1, k539, 1, "客戶", {"下注金額", 100.4, "中獎金額", 30, "二星金額", 30, "反轉金額", 0.5});
  data->bet("2D", "A", kP1, k539, 1, "客戶", {"下注金額", 50, "中獎金額", 0, "二星金額", 2});
  data->bet("3U", "A", kP1, k539, 1, "上組", {"下注金額", 10, "中獎金額", 80, "台號金額", 80});
  data->bet("4D", "B", kP1, k539, 12, "客戶", {"下注金額", 7});
  data->bet("5D", "NOBODY", kP1, k539, 1, "客戶", {"下注金額", 7});
  data->bet("6D", "B", kP2, k539, 1, "客戶", {"下注金額", 7});
  // The last argument is the number format applied while adding up. Stakes of 100.4, 50 and 10
  // give 160. Unlike readCustomerResults, this adds wins less stake for an upper row, so bet 3U
  // raises the amount by 70: 70, then 120, then 190.
  auto rows = ok(FillCustomerResultsByPage(**t, GameKind::Jin539, kP1, QStringLiteral("0")));
  ASSERT_EQ(rows.size(), 2u);
  // A: one row for page 1 over both sides, the first bet's side kept.
  EXPECT_EQ(rows[0].mid(0, 4), (QStringList{"A", "甲", "01", "160"}));
  EXPECT_EQ(rows[0][4], QStringLiteral("32"));    // 二星金額 30 + 2
  EXPECT_EQ(rows[0][9], QStringLiteral("80"));    // 台號金額
  EXPECT_EQ(rows[0][13], QStringLiteral("1"));    // 反轉金額 0.5 through "0"
  EXPECT_EQ(rows[0][14], QStringLiteral("190"));  // 70.4 + 50 + (80 - 10), through "0" at each step
  EXPECT_EQ(rows[0][15], QStringLiteral("客戶"));
  EXPECT_EQ(rows[1].mid(0, 4), (QStringList{"B", "乙", "12", "7"}));
  // An empty period is a success without rows, not an error.
  EXPECT_TRUE(ok(FillCustomerResultsByPage(**t, GameKind::Jin539, QString(), QStringLiteral("0"))).empty());
}

}  // namespace
