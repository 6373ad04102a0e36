/*
 * Checks the win/loss report from choosing customers to the finished grid, against a real database
 * on each test profile. Customers sit in a chosen or an unchosen list; a move works on a list
 * loaded beforehand, and the tests reload both lists to see what was written. The grid tests store
 * bets, build the grid for a date range and compare whole columns: a header row, one row per day,
 * a total row closing each week and a grand total. The workbook name is checked apart, without a
 * database.
 */
#include <gtest/gtest.h>

#include "statements/StatementsFixture.h"
#include "statements/WinLossGrid.h"
#include "statements/WinLossLists.h"

namespace tovak::statements {
namespace {

using test::StatementsTest;
const QString J539 = QStringLiteral("今彩539");

// Keeps the order of the list, so comparisons also check the sorting. A failed load is recorded
// and gives an empty list.
QStringList names(const Result<CustomerList>& list) {
  EXPECT_TRUE(list.ok());
  QStringList out;
  if (list)
    for (const auto& c : *list) out << c.name;
  return out;
}

class WinLossListTest : public StatementsTest {
 protected:
  void SetUp() override {
    StatementsTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be checked before any
    // row is added.
    if (IsSkipped()) return;
    // Added out of code order, since the lists are expected by code. 甲 alone starts out chosen,
    // and the quote in 乙' would break SQL built by joining strings.
    addParty("0003", "丙", "A12");
    addParty("0001", "甲", "A1", true);
    addParty("0002", "乙'", "B,XA1");
    addParty("0004", "丁", "A%");
  }
};

TEST_P(WinLossListTest, FiltersAreLiteralSubstrings) {
  const struct {
    const char* group;
    // "A1" is found inside "A12" and "B,XA1", but 甲, whose group is exactly A1, is missing because
    // it is already chosen. As a wildcard, "A_" would match A12; taken literally it matches
    // nobody. An empty group filters nothing, like 全部.
    QStringList unchosen;
  } cases[] = {
      {"全部", {"乙'", "丙", "丁"}}, {"A1", {"乙'", "丙"}}, {"A%", {"丁"}}, {"A_", {}}, {"", {"乙'", "丙", "丁"}}};
  for (const auto& c : cases)
    EXPECT_EQ(names(ReloadUnchosenList(db(), QString::fromUtf8(c.group))), c.unchosen) << c.group;
  EXPECT_EQ(names(ReloadChosenList(db(), QStringLiteral("全部"))), QStringList{"甲"});
  EXPECT_EQ(names(ReloadChosenList(db(), QStringLiteral("B"))), QStringList{});
}

TEST_P(WinLossListTest, MoveWritesAllOrNothingAndKeepsTheChoice) {
  auto source = ReloadUnchosenList(db(), QStringLiteral("全部"));
  ASSERT_TRUE(source.ok());
  ASSERT_TRUE(MoveCustomers(db(), *source, {"乙'", "丙"}, true).ok());
  EXPECT_EQ(names(ReloadChosenList(db(), QStringLiteral("全部"))), (QStringList{"甲", "乙'", "丙"}));

  // A name that left the list, and a customer deleted after the list was loaded.
  auto chosen = ReloadChosenList(db(), QStringLiteral("全部"));
  // 戊 is not in the loaded list, so the whole move is refused and the message names it; 甲 must
  // stay chosen.
  const auto missing = MoveCustomers(db(), *chosen, {"甲", "戊"}, false);
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(missing.error().message.contains(QStringLiteral("戊")));
  ASSERT_TRUE(db::execute(db(), QStringLiteral("DELETE FROM \"客戶資料\" WHERE \"姓名\" = ?"), {"丙"}));
  // 丙 is still in the loaded list, so only the database can reveal that the row is gone. It comes
  // last, after two customers that could be written, and the reload below shows both still chosen.
  EXPECT_FALSE(MoveCustomers(db(), *chosen, {"甲", "乙'", "丙"}, false).ok());
  EXPECT_EQ(names(ReloadChosenList(db(), QStringLiteral("全部"))), (QStringList{"甲", "乙'"}));
  EXPECT_EQ(names(ReloadUnchosenList(db(), QStringLiteral("全部"))), QStringList{"丁"});
}

INSTANTIATE_TEST_SUITE_P(Profiles, WinLossListTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

class WinLossGridTest : public StatementsTest {
 protected:
  // Records the error text on failure and returns an empty grid, as a helper with a return value
  // cannot use ASSERT.
  WinLossGrid build(WinLossQuery q) {
    auto r = BuildWinLossGrid(db(), q);
    EXPECT_TRUE(r.ok()) << (r ? "" : r.error().message.toStdString());
    return r ? *r : WinLossGrid{};
  }
  // value() gives an empty string for a row that is too short, so a missing cell shows as a
  // mismatch instead of an invalid access.
  static QStringList column(const ReportGrid& g, int c) {
    QStringList out;
    for (const auto& row : g.rows) out << row.value(c);
    return out;
  }
};

TEST_P(WinLossGridTest, MondayToSundayHasOneWeekRow) {
  const auto g = build({{"甲"}, "115/12/14", "115/12/20"}).grid;
  // The range ends on a Sunday, so the week row due after Sunday and the one closing the range
  // must be the same row.
  EXPECT_EQ(column(g, 1), (QStringList{"日期", "115_12_14", "115_12_15", "115_12_16", "115_12_17", "115_12_18",
                                       "115_12_19", "115_12_20", "每周合計", "總合計"}));
  EXPECT_EQ(column(g, 2), (QStringList{"星期", "一", "二", "三", "四", "五", "六", "日", "每周合計", "總合計"}));
  EXPECT_EQ(g.rows[0], (QStringList{"", "日期", "星期", "甲", "每日輸贏"}));
  // A day without bets is empty in a customer's column but 0 in the daily column; totals are 0 in
  // both.
  EXPECT_EQ(column(g, 3).mid(1), (QStringList{"", "", "", "", "", "", "", "0", "0"}));
  EXPECT_EQ(column(g, 4).mid(1), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
}

TEST_P(WinLossGridTest, FridayToTuesdayWeeksTotalsAndColours) {
  addBet("甲", "115/12/12", J539, 100, 300);
  addBet("甲", "115/12/12", J539, 50, 0);
  addBet("甲", "115/12/12", QStringLiteral("大樂透"), 1000, 0);
  addBet("乙'", "115/12/15", J539, 100, 0);
  addBet("乙'", "115/12/23", J539, 100, 0);  // outside
  WinLossQuery q{{"甲", "乙'"}, "115/12/11", "115/12/22", GameKind::Jin539, true, "0.00"};
  auto w = build(q);
  const auto& g = w.grid;
  // One header, 12 days, three week rows (after the Sundays 115/12/13 and 115/12/20 and after the
  // last day) and the grand total make 17.
  ASSERT_EQ(g.rowCount(), 17);
  EXPECT_EQ(column(g, 1).mid(1, 5), (QStringList{"115_12_11", "115_12_12", "115_12_13", "每周合計", "115_12_14"}));
  // 115/12/12 gives (300 - 100) + (0 - 50) = 150; the 大樂透 bet is left out by the game filter.
  EXPECT_EQ(column(g, 3),
            (QStringList{"甲", "", "150", "", "150", "", "", "", "", "", "", "", "0", "", "", "0", "150"}));
  EXPECT_EQ(column(g, 4)[12], QStringLiteral("-100"));
  EXPECT_EQ(column(g, 5), (QStringList{"每日輸贏", "0", "150", "0", "150", "0", "-100", "0", "0", "0", "0", "0", "-100",
                                       "0", "0", "0", "50"}));
  EXPECT_EQ(w.numberFormat, QStringLiteral("#,###.##"));
  // Colour follows the sign: -100 is red, and an empty cell is blue like a positive one.
  EXPECT_EQ(g.fore.at({12, 4}), Red);
  EXPECT_EQ(g.fore.at({1, 3}), Blue);
  // Header and grand total share one background and week rows have another. On row 2, 115/12/12,
  // the date and daily cells are tinted, while the customer's cell must have no entry at all.
  EXPECT_EQ(g.back.at({0, 3}), 0xC0E0FFu);
  EXPECT_EQ(g.back.at({16, 5}), 0xC0E0FFu);
  EXPECT_EQ(g.back.at({4, 3}), 0xC0FFC0u);
  EXPECT_EQ(g.back.at({2, 1}), 0xC0C0FFu);
  EXPECT_EQ(g.back.at({2, 5}), 0xC0C0FFu);
  EXPECT_EQ(g.back.count({2, 3}), 0u);

  // The flag turns the sign of the figures, and the colour follows: -100 in red becomes 100 in
  // blue. With no game set, 甲's stakes of 1150 less 300 won give 850.
  q.colourReversed = false;
  q.game.reset();
  const auto flipped = build(q).grid;
  EXPECT_EQ(flipped.text(2, 3), QStringLiteral("850"));  // every game, book's side
  EXPECT_EQ(flipped.text(12, 4), QStringLiteral("100"));
  EXPECT_EQ(flipped.fore.at({12, 4}), Blue);
  EXPECT_EQ(flipped.fore.at({2, 3}), Blue);
}

// Each customer keeps its own column in the order chosen, whatever order the names sort in,
// and one without a bet in the range shows only its zero totals.
TEST_P(WinLossGridTest, EachCustomerKeepsItsColumnInTheOrderChosen) {
  addBet("甲", "115/12/15", J539, 100, 300);
  addBet("乙", "115/12/16", J539, 100, 0);
  addBet("乙", "115/12/16", J539, 20, 0);
  addBet("丙", "115/12/21", J539, 100, 0);  // outside
  const auto g = build({{"乙", "甲", "丙"}, "115/12/14", "115/12/20"}).grid;
  struct Case {
    int column;
    QStringList cells;
  };
  // 乙 has two losing bets on one day, -100 - 20 = -120; with 甲's 200 the week comes to 80.
  const Case cases[] = {
      {3, {"乙", "", "", "-120", "", "", "", "", "-120", "-120"}},
      {4, {"甲", "", "200", "", "", "", "", "", "200", "200"}},
      {5, {"丙", "", "", "", "", "", "", "", "0", "0"}},
      {6, {"每日輸贏", "0", "200", "-120", "0", "0", "0", "0", "80", "80"}},
  };
  for (const Case& c : cases) EXPECT_EQ(column(g, c.column), c.cells) << c.column;
}

// A bet not yet checked (no 中獎金額) leaves its day's cell as it was: empty on a day that has
// nothing else, the checked bets' sum beside it.
TEST_P(WinLossGridTest, AnUncheckedBetCountsOnNoDay) {
  addBet("甲", "115/12/15", J539, 100, 300);
  addBet("甲", "115/12/15", J539, 40, 0);
  for (const char* day : {"115/12/15", "115/12/16"})
    ASSERT_TRUE(db::execute(db(),
                            QStringLiteral("INSERT INTO \"下注資料\" (\"客戶姓名\", \"時間\", \"種類\", "
                                           "\"下注金額\", \"中獎金額\") VALUES (?, ?, ?, 500, NULL)"),
                            {QStringLiteral("甲"), QString::fromUtf8(day), J539}));
  const auto g = build({{"甲"}, "115/12/14", "115/12/20"}).grid;
  // The checked bets give 200 - 40 = 160. Counting NULL as a win of 0 would make that day -340 and
  // put -500 on the next.
  EXPECT_EQ(column(g, 3), (QStringList{"甲", "", "160", "", "", "", "", "", "160", "160"}));
}

TEST_P(WinLossGridTest, StartAfterEndAndYearEnd) {
  // A reversed range is no error: there are no day rows, but the week and grand totals remain.
  auto g = build({{"甲"}, "115/12/20", "115/12/14"}).grid;
  EXPECT_EQ(column(g, 1), (QStringList{"日期", "每周合計", "總合計"}));
  EXPECT_EQ(g.rows[1], (QStringList{"", "每周合計", "每周合計", "0", "0"}));
  // Compared as text, "100/01/01" sorts before "99/12/31" and the range would be empty.
  g = build({{"甲"}, "99/12/31", "100/01/01"}).grid;
  EXPECT_EQ(column(g, 1), (QStringList{"日期", "99_12_31", "100_01_01", "每周合計", "總合計"}));
  g = build({{"甲"}, "115/01/07", "115/01/07"}).grid;  // one Wednesday
  EXPECT_EQ(column(g, 1), (QStringList{"日期", "115_01_07", "每周合計", "總合計"}));
  EXPECT_EQ(column(g, 2), (QStringList{"星期", "三", "每周合計", "總合計"}));
}

TEST_P(WinLossGridTest, NoCustomerIsAStopMessage) {
  auto r = BuildWinLossGrid(db(), {{}, "115/12/14", "115/12/20"});
  // The error carries text, caption and icon, so the caller has what a message box needs.
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, QStringLiteral("尚未選擇客戶"));
  EXPECT_EQ(r.error().caption, QStringLiteral("訊息"));
  EXPECT_EQ(r.error().icon, Icon::Stop);
}

INSTANTIATE_TEST_SUITE_P(Profiles, WinLossGridTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

TEST(WinLossWorkbookNameTest, RocYearTwoDigits) {
  // 2026 - 1911 = 115, of which the last two digits, 15, are kept; 2010 gives 99. Month and day
  // are padded to two digits.
  EXPECT_EQ(winLossWorkbookName(QDate(2026, 12, 16)), QStringLiteral("151216.xlsx"));
  EXPECT_EQ(winLossWorkbookName(QDate(2010, 1, 5)), QStringLiteral("990105.xlsx"));
}

}  // namespace
}  // namespace tovak::statements
