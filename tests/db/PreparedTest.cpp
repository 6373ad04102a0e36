// Statements kept prepared per connection: each run binds its own values, a failed run leaves
// the statement usable, and a rolled-back transaction does not lose it.
#include <gtest/gtest.h>

#include "db/Prepared.h"
#include "db/Query.h"
#include "support/TestDb.h"

namespace tovak::db {
namespace {

class PreparedDb : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
  }
  std::unique_ptr<test::TestDb> t;
};

const QString Insert = QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"頁碼\") VALUES (?, ?)");
const QString ByPage = QStringLiteral("SELECT \"編號\" FROM \"下注資料\" WHERE \"頁碼\" >= ? ORDER BY \"編號\"");

TEST_P(PreparedDb, EachRunBindsItsOwnValues) {
  for (int page = 1; page <= 3; ++page)
    ASSERT_TRUE(executePrepared(**t, Insert, {QStringLiteral("S%1").arg(page), page}));
  struct Case {
    int fromPage;
    int maxRows;
    QStringList serials;
  };
  const Case cases[] = {{1, -1, {"S1", "S2", "S3"}}, {3, -1, {"S3"}}, {2, 1, {"S2"}}, {4, -1, {}}, {1, 2, {"S1", "S2"}}};
  for (const Case& c : cases) {
    auto rows = runPrepared(**t, ByPage, {c.fromPage}, c.maxRows);
    ASSERT_TRUE(rows) << c.fromPage;
    QStringList got;
    for (const auto& r : *rows) got << r.value(0).toString();
    EXPECT_EQ(got, c.serials) << c.fromPage << " " << c.maxRows;
  }
  EXPECT_EQ(scalarPrepared(**t, ByPage, {2})->toString(), QStringLiteral("S2"));
  EXPECT_FALSE(scalarPrepared(**t, ByPage, {9})->isValid());
}

TEST_P(PreparedDb, FailedRunAndRollbackLeaveTheStatementUsable) {
  ASSERT_TRUE(executePrepared(**t, Insert, {QStringLiteral("S1"), 1}));
  EXPECT_FALSE(executePrepared(**t, Insert, {QStringLiteral("S1"), 2}));  // the unique serial
  {
    Transaction tx(**t);
    ASSERT_TRUE(tx.started());
    ASSERT_TRUE(executePrepared(**t, Insert, {QStringLiteral("S2"), 2}));
    EXPECT_FALSE(executePrepared(**t, Insert, {QStringLiteral("S2"), 3}));
  }  // rolled back
  ASSERT_TRUE(executePrepared(**t, Insert, {QStringLiteral("S3"), 3}));
  auto rows = runPrepared(**t, ByPage, {0});
  ASSERT_TRUE(rows);
  QStringList got;
  for (const auto& r : *rows) got << r.value(0).toString();
  EXPECT_EQ(got, (QStringList{"S1", "S3"}));
}

INSTANTIATE_TEST_SUITE_P(Profiles, PreparedDb, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::db
