// Every statement that binds values refuses a text holding a control character in words,
// before it reaches either database; tabs and line breaks, which memo columns keep, pass.
#include <gtest/gtest.h>

#include <functional>

#include "db/Prepared.h"
#include "db/Query.h"
#include "support/TestDb.h"

namespace tovak::db {
namespace {

// Gives each test a database for its profile parameter, so the same checks run against every
// profile in the list.
class BoundTextDb : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to leave too,
    // before it makes a database for a skipped profile.
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
  }
  // Counts the whole table, so a row added under whatever name shows up.
  qint64 stored() { return scalar(**t, QStringLiteral("SELECT COUNT(*) FROM \"群組\""))->toLongLong(); }
  // Owned by the fixture and null after a skip. The first * of **t gives the TestDb, the second
  // the database.
  std::unique_ptr<test::TestDb> t;
};

// Compared word for word; BulkStatementTest.cpp expects the same sentence.
const QString Refusal = QStringLiteral("輸入的文字不可含控制字元,未讀取或儲存任何資料");
const QString Insert = QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES (?)");
// Binds one text just as Insert does, so reading and writing runners can share the same inputs.
const QString Read = QStringLiteral("SELECT COUNT(*) FROM \"群組\" WHERE \"名稱\" = ?");

TEST_P(BoundTextDb, ControlCharactersAreRefusedInWordsByEveryRunner) {
  using Runner = std::function<Status(Database&, const QString&)>;
  // The lambdas bring the runners to one signature: those that return a result pass on its status,
  // and the writing ones return a Status already.
  const struct {
    const char* name;
    Runner run;
  } runners[] = {
      {"exec", [](Database& d, const QString& v) { return exec(d, Read, {v}).status(); }},
      {"execForwardOnly", [](Database& d, const QString& v) { return execForwardOnly(d, Read, {v}).status(); }},
      {"execute", [](Database& d, const QString& v) { return execute(d, Insert, {v}); }},
      {"scalar", [](Database& d, const QString& v) { return scalar(d, Read, {v}).status(); }},
      {"runPrepared", [](Database& d, const QString& v) { return runPrepared(d, Read, {v}).status(); }},
      {"runPreparedValues", [](Database& d, const QString& v) { return runPreparedValues(d, Read, {v}).status(); }},
      {"executePrepared", [](Database& d, const QString& v) { return executePrepared(d, Insert, {v}); }},
      {"scalarPrepared", [](Database& d, const QString& v) { return scalarPrepared(d, Read, {v}).status(); }},
  };
  // The refused characters cover NUL inside a text, another low control, DEL and the range from
  // 0x80 to 0x9F.
  const struct {
    const char* name;
    QString text;
    bool refused;
  } texts[] = {
      {"NUL", QStringLiteral("甲") + QChar(0) + QStringLiteral("組"), true},
      {"escape", QStringLiteral("甲") + QChar(0x1B), true},
      {"DEL", QStringLiteral("甲") + QChar(0x7F), true},
      {"C1 control", QStringLiteral("甲") + QChar(0x85), true},
      {"line break and tab", QStringLiteral("甲\r\n乙\t"), false},
      {"plain", QStringLiteral("甲組"), false},
  };
  for (const auto& r : runners)
    for (const auto& x : texts) {
      SCOPED_TRACE(std::string(r.name) + " / " + x.name);
      // Taken anew each round, because the accepted texts add rows through execute and
      // executePrepared.
      const qint64 before = stored();
      const Status s = r.run(**t, x.text);
      EXPECT_EQ(s.ok(), !x.refused) << (s.ok() ? std::string() : s.error().message.toStdString());
      if (!x.refused) continue;
      EXPECT_EQ(s.error().message, Refusal);
      // For the writing runners this shows that the refusal came before anything was stored.
      EXPECT_EQ(stored(), before);
    }
  // A refusal leaves the connection as it was: the next statement runs.
  EXPECT_TRUE(execute(**t, Insert, {QStringLiteral("丙組")}));
}

INSTANTIATE_TEST_SUITE_P(Profiles, BoundTextDb, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::db
