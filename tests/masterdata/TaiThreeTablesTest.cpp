/*
 * Tests the rate tables for the numbers 000 to 999, each stored as ten rows, one for each hundreds
 * digit, with a column for each two-digit ending. Editing goes through a scratch grid at the
 * station: a table is copied there, changed, and copied back, or stored by an update together with
 * the name, the multipliers and the consolation amounts. Rates can also be filled from the line
 * sum of each number. The tests check the mapping between the two layouts, the choice of the next
 * table number, and that a refused or failed operation leaves its target as it was.
 */
#include <gtest/gtest.h>

#include "masterdata/RateScratch.h"
#include "masterdata/TaiThreeTables.h"
#include "masterdata/RateFixtures.h"

namespace tovak {
namespace {
using namespace masterdata::taithree;
using test::run;
using test::valueOf;

// The order of the digits matters: 12, read as 012, gives 2 while 210 gives 18. The sums here lie
// between 2 and 20, the range that the multipliers cover.
TEST(masterdataTaiThree, LineSumOfTheWorkedExamples) {
  struct Case {
    int number;
    int sum;
  } cases[] = {{12, 2}, {789, 2}, {135, 4}, {91, 11}, {210, 18}, {0, 20}, {999, 20}};
  for (const Case& c : cases) EXPECT_EQ(LineSum(c.number), c.sum) << c.number;
}

// The consolation boxes' captions, by game in the switch's order.
TEST(masterdataTaiThree, ConsolationCaptions) {
  const QStringList captions{"539附獎金額", "天天樂附獎金額", "大樂透附獎金額", "六合彩附獎金額"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(consolationName(i), captions[i]) << i;
}

// The number is split in two ways. The table uses hundreds and the last two digits plus 3, so 999
// is row 9, position 102; the scratch uses all but the last digit as the row and the last digit as
// the column, so 999 is row 99, column 9.
TEST(masterdataTaiThree, NumbersMapToTableAndScratchCells) {
  // number, table row (百位數), table position, scratch row, scratch column
  EXPECT_EQ(cellOf(500), (Cell{5, 3, 50, 0}));
  EXPECT_EQ(cellOf(99), (Cell{0, 102, 9, 9}));
  EXPECT_EQ(cellOf(999), (Cell{9, 102, 99, 9}));
  EXPECT_EQ(rateColumn(0), QStringLiteral("00"));
  EXPECT_EQ(rateColumn(99), QStringLiteral("99"));
}

// Table numbers are texts here; with none given yet, counting starts at "1".
TEST(masterdataTaiThree, NextNumberFollowsTheNewest) {
  EXPECT_EQ(nextTableNumber(QString()), QStringLiteral("1"));
  EXPECT_EQ(nextTableNumber(QStringLiteral("2")), QStringLiteral("3"));
}

class TaiThreeDbTest : public test::RateDbTest {
 protected:
  // 347 is read from column "47" of the row whose 百位數 is "3". The hundreds digit is bound as text,
  // in the same way as the table number.
  QVariant rate(const QString& table, int number) {
    return valueOf(main(),
                   QStringLiteral("SELECT \"%1\" FROM \"台三賠率表\" WHERE \"編號\" = ? AND \"百位數\" = ?")
                       .arg(number % 100, 2, 10, QLatin1Char('0')),
                   {table, QString::number(number / 100)});
  }
  // Writes straight to the table without the scratch, so a test can start from rates it knows.
  void setRate(const QString& table, int number, double v) {
    run(main(),
        QStringLiteral("UPDATE \"台三賠率表\" SET \"%1\" = ? WHERE \"編號\" = ? AND \"百位數\" = ?")
            .arg(number % 100, 2, 10, QLatin1Char('0')),
        {v, table, QString::number(number / 100)});
  }
  QVariant scratch(int row, int unit) {
    return valueOf(station(), QStringLiteral("SELECT \"%1\" FROM \"台三賠率暫存表\" WHERE \"編號\" = ?").arg(unit),
                   {row});
  }
};

// Each rate starts as the number's last two digits, so 347 and 047 both get 47. Later tests rely
// on these values to tell an untouched rate from a changed one.
TEST_P(TaiThreeDbTest, CreateEmptyGivesEachNumberItsEnding) {
  run(main(), QStringLiteral("DELETE FROM \"台三賠率表\""));
  test::must(CreateEmptyTaiThreeTable(main()));
  EXPECT_EQ(valueOf(main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\" WHERE \"編號\" = '1'")).toInt(), 10);
  EXPECT_DOUBLE_EQ(rate("1", 347).toDouble(), 47);
  EXPECT_DOUBLE_EQ(rate("1", 47).toDouble(), 47);
  EXPECT_DOUBLE_EQ(rate("1", 999).toDouble(), 99);
  auto list = ListTaiThreeTables(main());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ(list->front().number, QStringLiteral("1"));
  EXPECT_EQ(list->front().name, QString());
}

TEST_P(TaiThreeDbTest, CopyToScratchPlacesNumbersByTheMapping) {
  // The three numbers check both ends: 500 starts a row in both layouts, 099 has leading zeros to
  // lose, and 999 is the last cell.
  setRate("1", 500, 123.5);
  setRate("1", 99, 7.25);
  setRate("1", 999, 9.5);
  test::must(CopyTableToScratch(main(), station(), QStringLiteral("1")));
  EXPECT_DOUBLE_EQ(scratch(50, 0).toDouble(), 123.5);
  EXPECT_DOUBLE_EQ(scratch(9, 9).toDouble(), 7.25);
  EXPECT_DOUBLE_EQ(scratch(99, 9).toDouble(), 9.5);
  EXPECT_DOUBLE_EQ(scratch(34, 7).toDouble(), 47);  // 347 of the starting table
}

TEST_P(TaiThreeDbTest, CopyAndCopyBackChangeNoRateAndSetTheName) {
  setRate("1", 500, 123.5);
  test::must(CopyTableToScratch(main(), station(), QStringLiteral("1")));
  test::must(CopyScratchToTable(main(), station(), QStringLiteral("1"), QStringLiteral("甲")));
  EXPECT_DOUBLE_EQ(rate("1", 500).toDouble(), 123.5);
  EXPECT_DOUBLE_EQ(rate("1", 347).toDouble(), 47);
  // The name is repeated on each row of the table, so a rename has to reach all ten.
  EXPECT_EQ(
      valueOf(main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\" WHERE \"名稱\" = ?"), {QStringLiteral("甲")})
          .toInt(),
      10);
}

TEST_P(TaiThreeDbTest, ScratchEditGoesToItsNumber) {
  test::must(CopyTableToScratch(main(), station(), QStringLiteral("1")));
  test::must(masterdata::writeScratchCell(station(), masterdata::TaiThreeScratch, 9, 9, QStringLiteral("88")));
  // Text that is not a number is refused, and the cell keeps its rate, as 098 shows after the copy
  // back.
  EXPECT_FALSE(masterdata::writeScratchCell(station(), masterdata::TaiThreeScratch, 9, 8, QStringLiteral("x")));
  test::must(CopyScratchToTable(main(), station(), QStringLiteral("1"), QString()));
  EXPECT_DOUBLE_EQ(rate("1", 99).toDouble(), 88);
  EXPECT_DOUBLE_EQ(rate("1", 98).toDouble(), 98);
}

// An unknown table number is no error: each call succeeds but changes no row.
TEST_P(TaiThreeDbTest, UnknownNumberWritesNothing) {
  test::must(CopyTableToScratch(main(), station(), QStringLiteral("1")));
  run(station(), QStringLiteral("UPDATE \"台三賠率暫存表\" SET \"0\" = 5"));
  test::must(CopyTableToScratch(main(), station(), QStringLiteral("7")));
  // The 5 put in by hand is still there, so a copy from a table that does not exist does not blank
  // the scratch.
  EXPECT_DOUBLE_EQ(scratch(0, 0).toDouble(), 5);
  test::must(CopyScratchToTable(main(), station(), QStringLiteral("7"), QStringLiteral("x")));
  masterdata::taithree::Multipliers m{};
  test::must(FillRatesByLineSum(main(), QStringLiteral("7"), m));
  EXPECT_DOUBLE_EQ(rate("1", 0).toDouble(), 0);
  // The multipliers are all zero, so 510 would have lost its starting 10 if the fill had touched
  // table 1.
  EXPECT_DOUBLE_EQ(rate("1", 510).toDouble(), 10);
}

TEST_P(TaiThreeDbTest, FillByLineSumGivesEveryNumberItsLineSum) {
  Multipliers m;
  // Index 0 belongs to line sum 2 and index 18 to 20. With each multiplier equal to its line sum,
  // the filled rate shows directly which sum was used.
  for (int n = 2; n <= 20; ++n) m[n - 2] = n;
  test::must(FillRatesByLineSum(main(), QStringLiteral("1"), m));
  EXPECT_DOUBLE_EQ(rate("1", 12).toDouble(), 2);
  EXPECT_DOUBLE_EQ(rate("1", 0).toDouble(), 20);
  EXPECT_DOUBLE_EQ(rate("1", 210).toDouble(), 18);
  EXPECT_DOUBLE_EQ(rate("1", 91).toDouble(), 11);
  EXPECT_DOUBLE_EQ(rate("1", 135).toDouble(), 4);
  EXPECT_DOUBLE_EQ(rate("1", 999).toDouble(), 20);
}

TEST_P(TaiThreeDbTest, UpdateWithoutNumberStoresTheScratchAsTheNextTable) {
  // Tables 1 and 2; 新增 shows 2's rates, 更新 stores them with the typed name as 3.
  test::must(CopyTableToScratch(main(), station(), QStringLiteral("1")));
  // Sets the last-digit column 3 in all rows, so each number ending in 3 gets 33, among them 503.
  run(station(), QStringLiteral("UPDATE \"台三賠率暫存表\" SET \"3\" = 33"));
  test::must(CopyScratchToTable(main(), station(), QStringLiteral("1"), QString()));
  // The table number is left unset, which makes the update create the next table instead of
  // overwriting one.
  Update add;
  add.name = QStringLiteral("二");
  add.multipliers.fill(QStringLiteral("1"));
  add.consolation = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
  auto two = updateTaiThree(main(), station(), add);
  ASSERT_TRUE(two) << two.error().message.toStdString();
  EXPECT_EQ(*two, QStringLiteral("2"));
  // The multipliers are stored but not applied to the rates: 503 carries the 33 from the scratch.
  EXPECT_DOUBLE_EQ(rate("2", 503).toDouble(), 33);

  test::must(CopyTableToScratch(main(), station(), QStringLiteral("2")));
  add.name = QStringLiteral("三");
  auto three = updateTaiThree(main(), station(), add);
  ASSERT_TRUE(three);
  EXPECT_EQ(*three, QStringLiteral("3"));
  EXPECT_DOUBLE_EQ(rate("3", 503).toDouble(), 33);
  // 047 still has its starting rate after passing through the scratch and two new tables.
  EXPECT_DOUBLE_EQ(rate("3", 47).toDouble(), 47);
  EXPECT_EQ(valueOf(main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\" WHERE \"編號\" = '3' AND \"名稱\" = ?"),
                    {QStringLiteral("三")})
                .toInt(),
            10);
  // Consolation amounts and multipliers have tables of their own, with no rate table number in
  // these queries.
  EXPECT_DOUBLE_EQ(valueOf(main(), QStringLiteral("SELECT \"附獎金額4\" FROM \"附獎金額\"")).toDouble(), 4);
  EXPECT_DOUBLE_EQ(valueOf(main(), QStringLiteral("SELECT \"20線\" FROM \"特三倍數表\"")).toDouble(), 1);
  auto list = ListTaiThreeTables(main());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ(list->at(2).name, QStringLiteral("三"));
}

TEST_P(TaiThreeDbTest, UpdateWithABoxThatIsNotANumberStoresNothing) {
  test::must(CopyTableToScratch(main(), station(), QStringLiteral("1")));
  run(station(), QStringLiteral("UPDATE \"台三賠率暫存表\" SET \"3\" = 33"));
  Update u;
  u.number = QStringLiteral("1");
  u.name = QStringLiteral("甲");
  u.multipliers.fill(QStringLiteral("2"));
  // One bad box is enough to refuse the entire update. The pending 33 must not reach 503, which
  // keeps its starting 3, and the valid multipliers must not be stored either.
  u.consolation = {QStringLiteral("1"), QStringLiteral("abc"), QString(), QString()};
  auto r = updateTaiThree(main(), station(), u);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().caption, QStringLiteral("確認資料"));
  EXPECT_DOUBLE_EQ(rate("1", 503).toDouble(), 3);
  EXPECT_DOUBLE_EQ(valueOf(main(), QStringLiteral("SELECT \"2線\" FROM \"特三倍數表\"")).toDouble(), 0);

  // Mends the bad consolation amount and spoils a multiplier instead, so that the refusal now has
  // to come from the other group of boxes.
  u.consolation[1] = QStringLiteral("2");
  u.multipliers[5] = QStringLiteral("x");
  EXPECT_FALSE(updateTaiThree(main(), station(), u));
  EXPECT_DOUBLE_EQ(rate("1", 503).toDouble(), 3);
}

TEST_P(TaiThreeDbTest, DeleteRemovesAllTenRowsOfTheNumber) {
  Update add;
  add.multipliers.fill(QStringLiteral("0"));
  // Adds table 2 from the scratch, so the deletion has a neighbour whose ten rows must survive.
  test::must(updateTaiThree(main(), station(), add).status());
  test::must(deleteTaiThreeTable(main(), QStringLiteral("1")));
  EXPECT_EQ(valueOf(main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\" WHERE \"編號\" = '1'")).toInt(), 0);
  EXPECT_EQ(valueOf(main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\"")).toInt(), 10);
  auto list = ListTaiThreeTables(main());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ(list->front().number, QStringLiteral("2"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, TaiThreeDbTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

// A failure forced in the middle of a copy leaves the target as it was.
TEST(masterdataTaiThree, FailedCopyBackLeavesTheTableAsItWas) {
  test::RateDbs dbs(db::Profile::Embedded);
  test::must(CopyTableToScratch(dbs.main(), dbs.station(), QStringLiteral("1")));
  test::run(dbs.station(), QStringLiteral("UPDATE \"台三賠率暫存表\" SET \"0\" = 1000"));
  // Aborts the copy back at hundreds digit 5. The 1000 in the scratch must then be missing from
  // number 000, and no row may carry the new name.
  test::run(dbs.main(), QStringLiteral("CREATE TRIGGER stop5 BEFORE UPDATE ON \"台三賠率表\" "
                                       "WHEN NEW.\"百位數\" = '5' BEGIN SELECT RAISE(ABORT, 'stop'); END"));
  EXPECT_FALSE(CopyScratchToTable(dbs.main(), dbs.station(), QStringLiteral("1"), QStringLiteral("x")));
  EXPECT_DOUBLE_EQ(
      valueOf(dbs.main(), QStringLiteral("SELECT \"00\" FROM \"台三賠率表\" WHERE \"百位數\" = '0'")).toDouble(), 0);
  EXPECT_EQ(valueOf(dbs.main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\" WHERE \"名稱\" = 'x'")).toInt(), 0);

  // Now the same in the other direction: the abort comes at scratch row 50, and row 0 must keep
  // its 1000 rather than the table's 0.
  test::run(dbs.station(), QStringLiteral("CREATE TRIGGER stop50 BEFORE UPDATE ON \"台三賠率暫存表\" "
                                          "WHEN NEW.\"編號\" = 50 BEGIN SELECT RAISE(ABORT, 'stop'); END"));
  EXPECT_FALSE(CopyTableToScratch(dbs.main(), dbs.station(), QStringLiteral("1")));
  EXPECT_DOUBLE_EQ(
      valueOf(dbs.station(), QStringLiteral("SELECT \"0\" FROM \"台三賠率暫存表\" WHERE \"編號\" = 0")).toDouble(),
      1000);
}

}  // namespace
}  // namespace tovak
