/*
 * Checks that a ledger pass stopped by a process kill leaves the tables unchanged. Each test
 * commits its rows, takes a text snapshot, lets a helper process start the pass on the same
 * database, kills it at its halfway signal and compares a second snapshot. The rows must be
 * committed first, because the helper works from a process of its own and cannot see an open
 * transaction.
 */
#include <QProcess>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include "ledger/LedgerFixture.h"

namespace tovak::ledger {
namespace {

// A pass killed halfway leaves 收付累計 and 收付記錄 exactly as they were.
class KillTest : public test::LedgerTest {
 protected:
  QString snapshot() {
    QString out;
    for (const char* sql : {"SELECT \"序號\", \"原編號\", \"期別\", \"上期未付\", \"應收應付\", \"沖銷金額\", \"累計\" "
                            "FROM \"收付累計\" ORDER BY \"序號\"",
                            "SELECT \"序號\", \"收款單號\", \"總金額\" FROM \"收付記錄\" ORDER BY \"序號\""}) {
      auto q = db::exec(db(), QString::fromUtf8(sql));
      EXPECT_TRUE(q.ok());
      while (q && q->next()) {
        for (int i = 0; i < q->record().count(); ++i) out += q->value(i).toString() + ',';
        out += '\n';
      }
    }
    return out;
  }
  void runAndKill(const QString& command) {
    const QString where =
        GetParam() == db::Profile::Embedded ? t->dir->filePath(QStringLiteral("TOVAK.db")) : t->schema;
    QProcess helper;
    helper.start(QStringLiteral(LEDGER_KILL_HELPER), {where, command});
    ASSERT_TRUE(helper.waitForStarted());
    // The kill must wait for this signal: sent any earlier, it could hit a helper that had not
    // begun, and the test would prove nothing.
    ASSERT_TRUE(helper.waitForReadyRead(30000)) << helper.readAllStandardError().toStdString();
    ASSERT_EQ(helper.readAllStandardOutput().trimmed(), QByteArray("MID"));
    helper.kill();  // SIGKILL
    helper.waitForFinished();
  }
};

TEST_P(KillTest, CarryingKilledHalfway) {
  db::Transaction tx(db());
  for (int i = 0; i < 100; ++i) {
    const QString code = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
    addBet(test::J539, "130519", "客戶", code, "名", 100 + i, 0);
    // Odd codes already hold a row of this draw, so the pass meets parties with and without one.
    if (i % 2) addLedgerRow({test::J539, "130519", code, "名", "113/05/19", 5, 1, 0, 6});
  }
  ASSERT_TRUE(db::execute(db(), QStringLiteral("INSERT INTO \"收付記錄\" (\"收款單號\", \"總金額\") "
                                               "VALUES ('2405191' || '0001', 9)")));
  ASSERT_TRUE(tx.commit());
  const QString before = snapshot();
  runAndKill(QStringLiteral("post"));
  EXPECT_EQ(snapshot(), before);
}

TEST_P(KillTest, RecomputeKilledHalfway) {
  db::Transaction tx(db());
  for (int i = 0; i < 100; ++i) {
    const QString code = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
    // The stored balances of 0 do not fit a due of 10.4 and an offset of -3, so any recomputed row
    // left behind would change the snapshot.
    addLedgerRow({test::J539, "130501", code, "名", "113/05/01", 0, 10.4, 0, 0});
    addLedgerRow({"收款", "", code, "名", "113/05/02", 0, 0, -3, 0});
  }
  ASSERT_TRUE(tx.commit());
  const QString before = snapshot();
  runAndKill(QStringLiteral("recompute"));
  EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Profiles, KillTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger
