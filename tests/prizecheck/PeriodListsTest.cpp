/*
 * Runs RefreshPeriodLists against a test database, once per database profile, and checks both the
 * lists it returns and the 應收應付 rows it leaves stored. A test first puts in draws, and where
 * needed period rows, then refreshes in last-ten or show-all mode and compares listed periods,
 * listed draws and the number of rows added. The closing tests turn to the table itself: its
 * unique key on game and period, and the upgrade that gives the key to a table created without it.
 */
#include <gtest/gtest.h>

#include "db/Query.h"
#include "db/SchemaUpgrade.h"
#include "prizecheck/PeriodLists.h"
#include "ScreenFixture.h"
#include "support/TestDb.h"

using namespace tovak;
using namespace tovak::prizecheck;

namespace {

const QString k539 = QStringLiteral("今彩539");

// Pads to three digits so that text order is also number order: 2 gives 115002, which sorts before
// 115010.
QString period(int n) { return QStringLiteral("115%1").arg(n, 3, 10, QLatin1Char('0')); }

QStringList periodsOf(const Rows& rows) {
  QStringList out;
  for (int r = 0; r < rows.count(); ++r) out << rows.text(r, QStringLiteral("期別"));
  return out;
}

class PeriodListsTest : public test::ScreenDbTest {
 public:
  // Counts stored rows whatever the list mode, so a test can tell a row that is merely not listed
  // from one that was never written.
  int rowsOf(const QString& game) {
    return data->count(QStringLiteral("SELECT COUNT(*) FROM \"應收應付\" WHERE \"種類\" = ?"), {game});
  }
  // A failed refresh is recorded without stopping the test, and empty lists come back.
  PeriodLists refresh(bool lastTen, GameKind game = GameKind::Jin539) {
    auto r = RefreshPeriodLists(**t, game, lastTen);
    EXPECT_TRUE(r) << (r ? "" : r.error().message.toStdString());
    return r ? *r : PeriodLists{};
  }
};

// The only draw belongs to another game, so a refresh that ignored the game would list it here.
TEST_P(PeriodListsTest, GameWithoutDrawsListsNothingAndAddsNothing) {
  data->draw(QStringLiteral("天天樂"), period(1));
  const PeriodLists l = refresh(true);
  EXPECT_TRUE(l.periods.empty());
  EXPECT_TRUE(l.draws.empty());
  EXPECT_EQ(rowsOf(k539), 0);
}

TEST_P(PeriodListsTest, EveryListedDrawGetsItsRowNewestFirstCopiedFromTheDraw) {
  for (int i = 1; i <= 3; ++i) data->draw(k539, period(i), QStringLiteral("115/01/0%1").arg(i));
  const PeriodLists l = refresh(true);
  EXPECT_EQ(l.added, 3);
  EXPECT_EQ(periodsOf(l.periods), (QStringList{period(3), period(2), period(1)}));
  EXPECT_EQ(l.periods.text(0, QStringLiteral("開獎日期")), QStringLiteral("115/01/03"));
  // 115/01/03 is 3 January 2026, a Saturday, so 五 cannot be worked out from the date.
  EXPECT_EQ(l.periods.text(0, QStringLiteral("星期")), QStringLiteral("五"));
  EXPECT_EQ(l.periods.text(0, QStringLiteral("種類")), k539);
  EXPECT_EQ(l.periods.at(0, QStringLiteral("應收應付")).toDouble(), 0.0);
}

// The ten newest draws are 12 down to 3, and only 12 and 11 lack rows. The stored rows 10 down to
// 1 come first and the two new ones follow, hence 12 entries in ten mode.
TEST_P(PeriodListsTest, LastTenWithTwoNewDrawsShowsTwelveRowsTheNewOnesLast) {
  for (int i = 1; i <= 12; ++i) data->draw(k539, period(i));
  for (int i = 1; i <= 10; ++i) data->periodRow(k539, period(i));
  const PeriodLists l = refresh(true);
  EXPECT_EQ(l.draws.count(), 10);
  EXPECT_EQ(l.added, 2);
  ASSERT_EQ(l.periods.count(), 12);
  EXPECT_EQ(periodsOf(l.periods).mid(10), (QStringList{period(12), period(11)}));
  EXPECT_EQ(periodsOf(l.periods).first(), period(10));
  EXPECT_EQ(rowsOf(k539), 12);
}

// The first refresh covers draws 12 to 3 and leaves 1 and 2 without rows; showing all then adds
// just those two.
TEST_P(PeriodListsTest, ShowAllGivesOldDrawsTheirRowsTooAndTheTenModeDoesNot) {
  for (int i = 1; i <= 12; ++i) data->draw(k539, period(i));
  EXPECT_EQ(refresh(true).added, 10);
  EXPECT_EQ(
      data->count(QStringLiteral("SELECT COUNT(*) FROM \"應收應付\" WHERE \"期別\" IN (?, ?)"), {period(1), period(2)}),
      0);
  EXPECT_EQ(refresh(false).added, 2);
  EXPECT_EQ(rowsOf(k539), 12);
}

// The -500 goes with the deleted row; the row made in its place starts at 0.
TEST_P(PeriodListsTest, ADeletedRowComesBackWithoutTotals) {
  data->draw(k539, period(1));
  data->periodRow(k539, period(1), -500);
  refresh(true);
  ASSERT_TRUE(db::execute(**t, QStringLiteral("DELETE FROM \"應收應付\" WHERE \"期別\" = ?"), {period(1)}));
  const PeriodLists l = refresh(true);
  EXPECT_EQ(l.added, 1);
  EXPECT_EQ(l.periods.at(0, QStringLiteral("應收應付")).toDouble(), 0.0);
}

TEST_P(PeriodListsTest, LoadingTwiceAddsNothingTheSecondTime) {
  for (int i = 1; i <= 4; ++i) data->draw(k539, period(i));
  EXPECT_EQ(refresh(false).added, 4);
  const PeriodLists again = refresh(false);
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(again.periods.count(), 4);
  EXPECT_EQ(rowsOf(k539), 4);
}

TEST_P(PeriodListsTest, ListModeChangesWhatIsListedNeverTheRows) {
  for (int i = 1; i <= 11; ++i) {
    data->draw(k539, period(i));
    data->periodRow(k539, period(i), i);
  }
  EXPECT_EQ(refresh(true).periods.count(), 10);
  const PeriodLists all = refresh(false);
  EXPECT_EQ(all.periods.count(), 11);
  EXPECT_EQ(all.added, 0);
  // Each row's total is its own period number, and 1 + 2 + ... + 11 = 66, so a lost row or a reset
  // total would change the sum.
  EXPECT_EQ(data->count(QStringLiteral("SELECT SUM(\"應收應付\") FROM \"應收應付\"")), 66);
}

TEST_P(PeriodListsTest, ListedDrawWhoseRowLiesOutsideTheTenNewestGetsNoSecondRow) {
  // Rows newer than every draw: a draw removed after its row was made.
  for (int i = 1; i <= 3; ++i) data->draw(k539, period(i));
  // The ten newest rows are 13 to 4, so the rows of draws 1 to 3 exist but fall outside them.
  // Looking for missing rows among those ten alone would wrongly find three to add.
  for (int i = 1; i <= 13; ++i) data->periodRow(k539, period(i));
  const PeriodLists l = refresh(true);
  EXPECT_EQ(l.added, 0);
  EXPECT_EQ(periodsOf(l.periods).first(), period(13));
  EXPECT_EQ(rowsOf(k539), 13);
}

TEST_P(PeriodListsTest, TableRefusesASecondRowForTheSameGameAndPeriod) {
  data->periodRow(k539, period(1));
  EXPECT_FALSE(db::execute(**t, QStringLiteral("INSERT INTO \"應收應付\" (\"種類\", \"期別\") VALUES (?, ?)"),
                           {k539, period(1)}));
  // The same period under another game is accepted, so the key spans both columns.
  EXPECT_TRUE(db::execute(**t, QStringLiteral("INSERT INTO \"應收應付\" (\"種類\", \"期別\") VALUES (?, ?)"),
                          {QStringLiteral("天天樂"), period(1)}));
}

TEST_P(PeriodListsTest, OlderDatabaseGetsTheKeyOnceAndACurrentOneNothing) {
  EXPECT_TRUE(db::UniqueKeyUpgrade(**t).isEmpty());
  ASSERT_TRUE(db::execute(**t, QStringLiteral("DROP TABLE \"應收應付\"")));
  // Recreates the table without a unique key, the state the upgrade has to detect.
  ASSERT_TRUE(
      db::execute(**t, QStringLiteral("CREATE TABLE \"應收應付\" (\"序號\" INTEGER, \"期別\" TEXT, \"種類\" TEXT)")));
  // The upgrade returns the names of the tables it changed; the empty list on the next call shows
  // it can be repeated.
  EXPECT_EQ(db::UniqueKeyUpgrade(**t), QStringList{QStringLiteral("應收應付")});
  EXPECT_TRUE(db::UniqueKeyUpgrade(**t).isEmpty());
  EXPECT_TRUE(db::execute(**t, QStringLiteral("INSERT INTO \"應收應付\" (\"種類\", \"期別\") VALUES (?, ?)"),
                          {k539, period(1)}));
  EXPECT_FALSE(db::execute(**t, QStringLiteral("INSERT INTO \"應收應付\" (\"種類\", \"期別\") VALUES (?, ?)"),
                           {k539, period(1)}));
}

INSTANTIATE_TEST_SUITE_P(Profiles, PeriodListsTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
