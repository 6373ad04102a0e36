/*
 * Tests the rate tables that give each number from 00 to 99 a rate, and the station's scratch grid
 * in which they are edited. A table is copied from the main database to the scratch, changed
 * there, and reaches the main database again only by a copy back or an update. The database tests
 * use a fixture holding both connections and run once per profile, while the lock and trigger
 * tests build an embedded pair of their own. Grid navigation, rate formatting and the limits read
 * at login are checked as well.
 */
#include <gtest/gtest.h>

#include "app/AppContext.h"
#include "app/ShareLimits.h"

#include "masterdata/RateFixtures.h"
#include "masterdata/RateScratch.h"
#include "masterdata/TaiNumberTables.h"

namespace tovak {
namespace {
using namespace masterdata::tainumber;
using test::run;
using test::valueOf;

// A Cell holds the table position, the scratch row and the scratch column. The position is the
// number plus 2, and tens and units give the other two: 47 becomes 49, 4 and 7.
TEST(masterdataTaiNumber, NumbersMapToTableAndScratchCells) {
  EXPECT_EQ(cellOf(0), (Cell{2, 0, 0}));
  EXPECT_EQ(cellOf(47), (Cell{49, 4, 7}));
  EXPECT_EQ(cellOf(90), (Cell{92, 9, 0}));
  EXPECT_EQ(cellOf(99), (Cell{101, 9, 9}));
}

// std::nullopt tells the caller that there is nothing to store, both for a blank box and for text
// that is no whole number.
TEST(masterdataTaiNumber, LimitBoxesTakeWholeNumbersOnly) {
  EXPECT_EQ(limitFromText(QStringLiteral("2")), 2);
  EXPECT_EQ(limitFromText(QStringLiteral(" 3.7")), std::nullopt);  // a whole-number column takes no fraction
  EXPECT_EQ(limitFromText(QStringLiteral("a")), std::nullopt);
  EXPECT_EQ(limitFromText(QString()), std::nullopt);
}

class TaiNumberDbTest : public test::RateDbTest {
 protected:
  // Only number and name are given, so the rate columns take their defaults.
  void addTable(int number, const QString& name) {
    run(main(), QStringLiteral("INSERT INTO \"台號賠率表\" (\"編號\", \"名稱\") VALUES (?, ?)"), {number, name});
  }
  QVariant rate(int table, int n) {
    // The columns are named with two digits, so 7 has to be padded to "07".
    return valueOf(
        main(), QStringLiteral("SELECT \"%1\" FROM \"台號賠率表\" WHERE \"編號\" = ?").arg(n, 2, 10, QLatin1Char('0')),
        {table});
  }
  // The scratch is a grid with a row for each tens digit and a column for each units digit.
  QVariant scratch(int row, int unit) {
    return valueOf(station(), QStringLiteral("SELECT \"%1\" FROM \"台號賠率暫存表\" WHERE \"編號\" = ?").arg(unit),
                   {row});
  }
};

TEST_P(TaiNumberDbTest, CopyPlacesNumbersAndCopyBackChangesNothing) {
  run(main(), QStringLiteral("UPDATE \"台號賠率表\" SET \"00\" = 1.5, \"47\" = 95.5, \"90\" = 9, \"99\" = .96"));
  test::must(CopyTableToScratch(main(), station(), 1));
  EXPECT_DOUBLE_EQ(scratch(0, 0).toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(scratch(4, 7).toDouble(), 95.5);
  EXPECT_DOUBLE_EQ(scratch(9, 0).toDouble(), 9);
  EXPECT_DOUBLE_EQ(scratch(9, 9).toDouble(), .96);
  test::must(CopyScratchToTable(main(), station(), 1));
  EXPECT_DOUBLE_EQ(rate(1, 0).toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(rate(1, 47).toDouble(), 95.5);
  EXPECT_DOUBLE_EQ(rate(1, 99).toDouble(), .96);
  // A number that was never set comes back as 0, so the round trip adds no rate of its own.
  EXPECT_DOUBLE_EQ(rate(1, 50).toDouble(), 0);
  // This copy back takes no name, and the table's name is left alone.
  EXPECT_EQ(valueOf(main(), QStringLiteral("SELECT \"名稱\" FROM \"台號賠率表\" WHERE \"編號\" = 1")).toString(),
            QStringLiteral("1"));
}

TEST_P(TaiNumberDbTest, ScratchEditReachesTheTableOnlyByCopyBack) {
  test::must(CopyTableToScratch(main(), station(), 1));
  // Row 3 and column 9 are number 39, which is still 0 in the table until the copy back.
  test::must(masterdata::writeScratchCell(station(), masterdata::TaiNumberScratch, 3, 9, QStringLiteral("80")));
  EXPECT_DOUBLE_EQ(rate(1, 39).toDouble(), 0);
  test::must(CopyScratchToTable(main(), station(), 1));
  EXPECT_DOUBLE_EQ(rate(1, 39).toDouble(), 80);
}

TEST_P(TaiNumberDbTest, NewNumberIsTheLastPlusOne) {
  addTable(2, QString());
  addTable(5, QString());
  // Tables 1, 2 and 5 exist, so the next is 6: gaps are not reused. With no table left, numbering
  // starts again at 1.
  EXPECT_EQ(*nextTableNumber(main()), 6);
  run(main(), QStringLiteral("DELETE FROM \"台號賠率表\""));
  EXPECT_EQ(*nextTableNumber(main()), 1);
}

TEST_P(TaiNumberDbTest, DeleteShowsTheNextOrTheLast) {
  addTable(2, QString());
  addTable(3, QString());
  // The result is the number to show next. Deleting 2 of 1, 2, 3 gives 3; deleting 3, which has no
  // follower, gives 1, the last one left; deleting that one gives no number.
  auto next = deleteTable(main(), 2);
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, 3);
  auto list = listTables(main());
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ(list->at(1).number, 3);
  next = deleteTable(main(), 3);
  EXPECT_EQ(*next, 1);
  next = deleteTable(main(), 1);
  EXPECT_EQ(*next, std::nullopt);
}

TEST_P(TaiNumberDbTest, UpdateStoresNumericLimitsAndKeepsTheOther) {
  run(main(), QStringLiteral("UPDATE \"台號設定\" SET \"同號\" = 1, \"對對\" = 1"));
  test::must(CopyTableToScratch(main(), station(), 1));
  // There is no WHERE, so the units column 5 changes in every row and the numbers 05 to 95 get 90.
  // The check below reads 75.
  run(station(), QStringLiteral("UPDATE \"台號賠率暫存表\" SET \"5\" = 90"));
  Update u;
  u.current = 1;
  u.name = QStringLiteral("甲");
  u.sameNumber = QStringLiteral("2");
  u.pair = QString();  // an empty box stores nothing
  test::must(updateTaiNumber(main(), station(), u).status());
  EXPECT_EQ(valueOf(main(), QStringLiteral("SELECT \"同號\" FROM \"台號設定\"")).toInt(), 2);
  EXPECT_EQ(valueOf(main(), QStringLiteral("SELECT \"對對\" FROM \"台號設定\"")).toInt(), 1);
  EXPECT_DOUBLE_EQ(rate(1, 75).toDouble(), 90);
  EXPECT_EQ(valueOf(main(), QStringLiteral("SELECT \"名稱\" FROM \"台號賠率表\" WHERE \"編號\" = 1")).toString(),
            QStringLiteral("甲"));
}

TEST_P(TaiNumberDbTest, UpdateAfterAddNamesTheNewTable) {
  addTable(2, QStringLiteral("乙"));
  // Passing no table number blanks the scratch, so a new table starts without the rates of an
  // older one.
  test::must(CopyTableToScratch(main(), station(), std::nullopt));
  EXPECT_TRUE(scratch(0, 0).isNull());
  run(station(), QStringLiteral("UPDATE \"台號賠率暫存表\" SET \"0\" = 7"));
  Update u;
  u.current = 3;
  u.isNew = true;
  u.name = QStringLiteral("丙");
  test::must(updateTaiNumber(main(), station(), u).status());
  // 40 sits in the units column 0 that was set above, which shows that the update created table 3
  // and filled it from the scratch.
  EXPECT_DOUBLE_EQ(rate(3, 40).toDouble(), 7);
  EXPECT_EQ(valueOf(main(), QStringLiteral("SELECT \"名稱\" FROM \"台號賠率表\" WHERE \"編號\" = 3")).toString(),
            QStringLiteral("丙"));
  EXPECT_EQ(valueOf(main(), QStringLiteral("SELECT \"名稱\" FROM \"台號賠率表\" WHERE \"編號\" = 2")).toString(),
            QStringLiteral("乙"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, TaiNumberDbTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

// An update refused because another station holds the book says so in words (SQLite: the
// server's begin never waits).
TEST(masterdataTaiNumber, AnUpdateWhileAnotherStationWritesIsRefusedInWords) {
  test::RateDbs dbs(db::Profile::Embedded);
  // A second connection to the same database is needed, since the one that holds the open
  // transaction would not be blocked by itself.
  auto impatient = db::Database::openSqlite(dbs.mainDb->db->location(), false, 100);
  ASSERT_TRUE(impatient);
  // Has to stay open until the update below has returned, because it is what makes the book busy.
  db::Transaction other(dbs.main());
  ASSERT_TRUE(other.started());
  Update u;
  u.current = 1;
  u.isNew = true;
  u.name = QStringLiteral("甲");
  const Status s = updateTaiNumber(**impatient, dbs.station(), u).status();
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().message, db::StationBusy);
}

// The trigger aborts on scratch row 5. Row 0 can keep its 1000 only if the copy runs as one
// transaction, since table 1 has 0 for that number.
TEST(masterdataTaiNumber, FailedCopyToScratchLeavesTheScratchAsItWas) {
  test::RateDbs dbs(db::Profile::Embedded);
  test::run(dbs.station(), QStringLiteral("UPDATE \"台號賠率暫存表\" SET \"0\" = 1000"));
  test::run(dbs.station(), QStringLiteral("CREATE TRIGGER stop5 BEFORE UPDATE ON \"台號賠率暫存表\" "
                                          "WHEN NEW.\"編號\" = 5 BEGIN SELECT RAISE(ABORT, 'stop'); END"));
  EXPECT_FALSE(CopyTableToScratch(dbs.main(), dbs.station(), 1));
  EXPECT_DOUBLE_EQ(
      valueOf(dbs.station(), QStringLiteral("SELECT \"0\" FROM \"台號賠率暫存表\" WHERE \"編號\" = 0")).toDouble(),
      1000);
}

}  // namespace
}  // namespace tovak

namespace tovak {
namespace {
using masterdata::tainumber::GridCell;
TEST(masterdataTaiNumber, EnterMovesRightThenDownThenBackToTheFirstCell) {
  struct Case {
    // Cells are row and column. Rates fill rows 1 to 10 and columns 3 to 12, so Enter on {4, 12}
    // wraps to {5, 3} and on the last cell {10, 12} back to {1, 3}. From column 2, ahead of the
    // rates, it steps to the first rate.
    GridCell from, to;
  } cases[] = {{{4, 12}, {5, 3}}, {{10, 12}, {1, 3}}, {{1, 3}, {1, 4}}, {{1, 2}, {1, 3}}, {{7, 11}, {7, 12}}};
  for (const Case& c : cases) EXPECT_EQ(masterdata::tainumber::nextRateCell(c.from), c.to);
}
TEST(masterdataTaiNumber, GridTextOfRates) {
  using masterdata::tainumber::rateGridText;
  // Rates are rounded to three decimals with thousands separators, and trailing zeros and a
  // leading zero are dropped, so 0.96 shows as ".96". A null rate gives an empty text.
  EXPECT_EQ(rateGridText(1234.5678, false), QStringLiteral("1,234.568"));
  EXPECT_EQ(rateGridText(95.5, true), QStringLiteral("95.5"));
  EXPECT_EQ(rateGridText(95.0, false), QStringLiteral("95"));
  EXPECT_EQ(rateGridText(0.96, false), QStringLiteral(".96"));
  EXPECT_EQ(rateGridText(QVariant(QMetaType(QMetaType::Double)), false), QString());
}
}  // namespace
}  // namespace tovak

namespace tovak {
namespace {
class ShareLimitsTest : public test::RateDbTest {};

// The limits start from 台號設定 at login; a missing row keeps what the context holds.
TEST_P(ShareLimitsTest, LoginReadsBothLimits) {
  test::run(main(), QStringLiteral("UPDATE \"台號設定\" SET \"同號\" = 3, \"對對\" = 1"));
  app::AppContext ctx;
  app::readShareLimits(main(), ctx.SameNumberLimit, ctx.PairLimit);
  EXPECT_EQ(ctx.SameNumberLimit, 3);
  EXPECT_EQ(ctx.PairLimit, 1);
  // The edit boxes load the same row as text, whereas the login reader fills integers.
  auto boxes = masterdata::tainumber::loadLimits(main());
  ASSERT_TRUE(boxes);
  EXPECT_EQ(boxes->first, QStringLiteral("3"));
  // With the row gone the reader must leave its output arguments untouched; writing a 0 would
  // replace the limits in force.
  test::run(main(), QStringLiteral("DELETE FROM \"台號設定\""));
  app::readShareLimits(main(), ctx.SameNumberLimit, ctx.PairLimit);
  EXPECT_EQ(ctx.SameNumberLimit, 3);
}
INSTANTIATE_TEST_SUITE_P(Profiles, ShareLimitsTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());
}  // namespace
}  // namespace tovak
