#include <gtest/gtest.h>

#include "db/Query.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"
#include "support/TestDb.h"

using namespace tovak;
using namespace tovak::db;

class UpgradeOnEachProfile : public test::ProfileTest {};

TEST_P(UpgradeOnEachProfile, CurrentDatabaseEveryStepFailsAndNothingChanges) {
  auto t = test::makeTestDb(GetParam());
  const QStringList tables = tableNames(**t);
  const auto steps = SchemaUpgrade(**t);
  ASSERT_EQ(steps.size(), 9u);
  for (bool changed : steps) EXPECT_FALSE(changed);
  EXPECT_EQ(tableNames(**t), tables);
}

TEST_P(UpgradeOnEachProfile, AddsOnlyTheMissingSingleFlag) {
  auto t = test::makeTestDb(GetParam(), false);
  // An older 降倍 that has everything but 單顆降倍, plus a rule row.
  ASSERT_TRUE(execute(**t, QStringLiteral("CREATE TABLE \"降倍\" (\"序號\" INTEGER, \"無效\" TEXT, \"有效\" TEXT)")));
  ASSERT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"降倍\" (\"序號\") VALUES (1)")));
  const auto steps = SchemaUpgrade(**t);
  const int singleFlagStep = GetParam() == Profile::Embedded ? 7 : 6;
  for (int i = 0; i < 9; ++i) {
    const bool createsTable = GetParam() == Profile::Embedded ? (i == 0 || i == 2) : (i == 1 || i == 7);
    EXPECT_EQ(steps[i], i == singleFlagStep || createsTable) << i;
  }
  EXPECT_EQ(columnNames(**t, QStringLiteral("降倍")), (QStringList{"序號", "無效", "有效", "單顆降倍"}));
  auto v = scalar(**t, QStringLiteral("SELECT \"單顆降倍\" FROM \"降倍\""));
  ASSERT_TRUE(v);
  EXPECT_FALSE(v->toBool());
}

TEST_P(UpgradeOnEachProfile, TwoColumnStepIsAllOrNothing) {
  auto t = test::makeTestDb(GetParam(), false);
  ASSERT_TRUE(execute(**t, QStringLiteral("CREATE TABLE \"賠倍率表\" (\"編號\" INTEGER, \"四星超碰\" INTEGER)")));
  SchemaUpgrade(**t);
  EXPECT_EQ(columnNames(**t, QStringLiteral("賠倍率表")), (QStringList{"編號", "四星超碰"}));
}

TEST_P(UpgradeOnEachProfile, CreatesTheTwoRuleTablesInOrder) {
  auto t = test::makeTestDb(GetParam(), false);
  SchemaUpgrade(**t);
  EXPECT_EQ(columnNames(**t, QStringLiteral("碰漲")),
            (QStringList{"序號", "順序", "生效日期", "失效日期", "漲價2", "漲價3", "漲價4", "固定價", "號碼",
                         "種類", "開始頁", "結束頁", "無效", "有效"}));
  EXPECT_EQ(columnNames(**t, QStringLiteral("特別號漲")),
            (QStringList{"序號", "順序", "生效日期", "失效日期", "漲價", "固定價", "號碼", "種類", "開始頁",
                         "結束頁", "無效", "有效"}));
  // The rise defaults to "0".
  ASSERT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"碰漲\" (\"號碼\") VALUES ('01')")));
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT \"漲價3\" FROM \"碰漲\""))->toString(), "0");
}

TEST_P(UpgradeOnEachProfile, OlderBetTableGetsTheUniqueSerialKey) {
  auto t = test::makeTestDb(GetParam(), false);
  ASSERT_TRUE(execute(**t, QStringLiteral("CREATE TABLE \"下注資料\" (\"序號\" INTEGER, \"編號\" TEXT)")));
  ASSERT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"下注資料\" VALUES (1, '240105A00001D')")));
  EXPECT_TRUE(SchemaUpgrade(**t).back());
  EXPECT_FALSE(execute(**t, QStringLiteral("INSERT INTO \"下注資料\" VALUES (2, '240105A00001D')")));
  EXPECT_FALSE(SchemaUpgrade(**t).back());
}

TEST_P(UpgradeOnEachProfile, StoredDuplicateSerialsKeepTheTableAsItIs) {
  auto t = test::makeTestDb(GetParam(), false);
  ASSERT_TRUE(execute(**t, QStringLiteral("CREATE TABLE \"下注資料\" (\"序號\" INTEGER, \"編號\" TEXT)")));
  ASSERT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"下注資料\" VALUES (1, 'X'), (2, 'X')")));
  EXPECT_FALSE(SchemaUpgrade(**t).back());
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\""))->toInt(), 2);
}

// Bet pages go past 32767: a new database stores them, an older server database gets its
// 16-bit page columns widened with the rows they hold.
TEST_P(UpgradeOnEachProfile, PageNumbersPast32767) {
  auto t = test::makeTestDb(GetParam());
  ASSERT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"頁碼\", \"後頁碼\") "
                                          "VALUES ('A', 40000, 70000)")));
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT \"頁碼\" FROM \"下注資料\""))->toInt(), 40000);
  EXPECT_FALSE(PageNumberUpgrade(**t));  // nothing to widen

  auto old = test::makeTestDb(GetParam(), false);
  ASSERT_TRUE(execute(**old, QStringLiteral("CREATE TABLE \"下注資料\" (\"序號\" INTEGER, \"編號\" TEXT, "
                                            "\"頁碼\" SMALLINT DEFAULT 0, \"後頁碼\" SMALLINT DEFAULT 0)")));
  ASSERT_TRUE(execute(**old, QStringLiteral("INSERT INTO \"下注資料\" VALUES (1, 'A', 32767, 2)")));
  // SQLite stores any whole number in such a column: only the server has to widen it.
  EXPECT_EQ(PageNumberUpgrade(**old), GetParam() == Profile::Server);
  ASSERT_TRUE(execute(**old, QStringLiteral("INSERT INTO \"下注資料\" VALUES (2, 'B', 32768, 40000)")));
  auto q = exec(**old, QStringLiteral("SELECT \"頁碼\", \"後頁碼\" FROM \"下注資料\" ORDER BY \"序號\""));
  ASSERT_TRUE(q);
  QStringList pages;
  while (q->next()) pages << q->value(0).toString() + "/" + q->value(1).toString();
  EXPECT_EQ(pages, (QStringList{"32767/2", "32768/40000"}));
  EXPECT_FALSE(PageNumberUpgrade(**old));  // once only
}

// SQLite refuses a transaction inside an open one: each step's own cannot start.
TEST(Upgrade, AStepThatCannotStartItsTransactionWritesNothing) {
  auto t = test::makeTestDb(Profile::Embedded);
  ASSERT_TRUE(execute(**t, QStringLiteral("DROP TABLE \"特別號漲\"")));
  ASSERT_TRUE((*t)->handle().transaction());
  for (bool changed : SchemaUpgrade(**t)) EXPECT_FALSE(changed);
  ASSERT_TRUE((*t)->handle().commit());
  EXPECT_FALSE(tableNames(**t).contains(QStringLiteral("特別號漲")));
}

INSTANTIATE_TEST_SUITE_P(Profiles, UpgradeOnEachProfile, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());
