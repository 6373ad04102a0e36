// A transaction begun together with its first statement: the statement belongs to the
// transaction, and when it fails no transaction is left open on the connection.
#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "support/SecondConnection.h"
#include "support/TestDb.h"

namespace tovak::db {
namespace {

class TransactionDb : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
  }
  int stored(const char* serial) {
    auto n = scalar(**t, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"編號\" = ?"),
                    {QString::fromUtf8(serial)});
    EXPECT_TRUE(n);
    return n ? n->toInt() : -1;
  }
  std::unique_ptr<test::TestDb> t;
};

TEST_P(TransactionDb, FirstStatementBelongsToTheTransaction) {
  ASSERT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"下注資料\" (\"編號\") VALUES ('T0')")));
  struct Case {
    const char* first;
    bool commit;
    bool started;
    const char* serial;
    int rowsAfter;
  };
  const Case cases[] = {
      {"INSERT INTO \"下注資料\" (\"編號\") VALUES ('T1')", true, true, "T1", 1},
      {"INSERT INTO \"下注資料\" (\"編號\") VALUES ('T2')", false, true, "T2", 0},    // rolled back with it
      {"INSERT INTO \"下注資料\" (\"編號\") VALUES ('T0')", true, false, "T0", 1},    // the unique serial
      {"INSERT INTO \"下注資料\" (\"無此欄\") VALUES ('T3')", true, false, "T3", 0},  // refused outright
  };
  for (const Case& c : cases) {
    {
      Transaction tx(**t, {QString::fromUtf8(c.first)});
      EXPECT_EQ(tx.started(), c.started) << c.first;
      EXPECT_EQ(tx.startStatus().ok(), c.started) << c.first;
      if (c.started && c.commit) {
        EXPECT_TRUE(tx.commit()) << c.first;
      }
    }
    EXPECT_EQ(stored(c.serial), c.rowsAfter) << c.first;
    // Nothing stays open: a write of its own and a new transaction both go through.
    ASSERT_TRUE(execute(**t, QStringLiteral("DELETE FROM \"下注資料\" WHERE \"編號\" = 'X'"))) << c.first;
    Transaction next(**t);
    EXPECT_TRUE(next.started()) << c.first;
  }
}

// Several statements: each runs in turn inside the transaction; the last one's rows are kept.
TEST_P(TransactionDb, StatementsRunInTurnAndTheLastRowsAreKept) {
  {
    Transaction tx(**t, {QStringLiteral("INSERT INTO \"下注資料\" (\"編號\") VALUES ('T1')"),
                         QStringLiteral("INSERT INTO \"下注資料\" (\"編號\") VALUES ('T2')"),
                         QStringLiteral("SELECT \"編號\" FROM \"下注資料\" ORDER BY \"編號\" DESC")});
    ASSERT_TRUE(tx.started());
    QStringList seen;
    for (const QSqlRecord& r : tx.lastRows()) seen << r.value(0).toString();
    EXPECT_EQ(seen, (QStringList{"T2", "T1"}));
  }  // rolled back
  EXPECT_EQ(stored("T1"), 0);
  Transaction failed(**t, {QStringLiteral("INSERT INTO \"下注資料\" (\"編號\") VALUES ('T1')"),
                           QStringLiteral("SELECT 1 FROM \"無此表\"")});
  EXPECT_FALSE(failed.started());
  EXPECT_TRUE(failed.lastRows().empty());
  EXPECT_EQ(stored("T1"), 0);
}

// Beginning with the same statements again and again plans them once per connection: the
// server keeps no more statements after many postings than after the first.
TEST_P(TransactionDb, RepeatedStatementsArePlannedOnce) {
  if (GetParam() != Profile::Server) GTEST_SKIP() << "only the server keeps statements by name";
  const QStringList statements{QStringLiteral("SELECT COUNT(*) FROM \"下注資料\"")};
  auto keptOnServer = [&] {
    auto n = scalar(**t, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements"));
    EXPECT_TRUE(n);
    return n ? n->toInt() : -1;
  };
  {
    Transaction first(**t, statements);
    ASSERT_TRUE(first.started());
  }
  const int afterFirst = keptOnServer();
  for (int i = 0; i < 3; ++i) {
    Transaction again(**t, statements);
    ASSERT_TRUE(again.started());
    ASSERT_EQ(again.lastRows().size(), 1u);
  }
  EXPECT_EQ(keptOnServer(), afterFirst);
}

INSTANTIATE_TEST_SUITE_P(Profiles, TransactionDb, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::db

namespace tovak::db {
namespace {

const char* const StationBusy = "另一個工作站正在寫入資料";

// Two stations on one SQLite file. A transaction takes the write lock when it begins, so a
// second station's transaction waits for the first instead of failing at its first write.
TEST(TransactionLock, ASecondStationWaitsAtTheBeginAndIsRefusedInWords) {
  auto t = test::makeTestDb(Profile::Embedded);
  auto impatient = Database::openSqlite(t->db->location(), false, 100);
  ASSERT_TRUE(impatient);
  std::latch opened(1), held(1);
  std::atomic<bool> started{false};
  std::thread waiter([&] {
    auto other = Database::openSqlite(t->db->location(), false);  // the usual wait
    opened.count_down();
    held.wait();
    if (!other) return;
    Transaction second(**other);
    started = second.started();
    if (started) {
      EXPECT_TRUE(execute(**other, QStringLiteral("INSERT INTO \"下注資料\" (\"編號\") VALUES ('B1')")));
    }
    if (started) {
      EXPECT_TRUE(second.commit());
    }
  });
  opened.wait();
  {
    Transaction first(**t);
    ASSERT_TRUE(first.started());
    {
      Transaction second(**impatient);
      EXPECT_FALSE(second.started());  // the write lock is held by the first
      const QString said = second.startStatus().error().message;
      EXPECT_TRUE(said.contains(QString::fromUtf8(StationBusy))) << said.toStdString();
      EXPECT_FALSE(said.contains(QStringLiteral("database is locked"))) << said.toStdString();
    }
    // A station that waits gets its turn when the first commits.
    held.count_down();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"下注資料\" (\"編號\") VALUES ('A1')")));
    EXPECT_TRUE(first.commit());
  }
  waiter.join();
  EXPECT_TRUE(started);
  auto n = scalar(**t, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\""));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->toInt(), 2);
}

// A write refused for a busy file outside a transaction reads in words too.
TEST(TransactionLock, ABusyWriteIsRefusedInWords) {
  auto t = test::makeTestDb(Profile::Embedded);
  auto other = Database::openSqlite(t->db->location(), false, 100);
  ASSERT_TRUE(other);
  Transaction first(**t);
  ASSERT_TRUE(first.started());
  auto s = execute(**other, QStringLiteral("INSERT INTO \"下注資料\" (\"編號\") VALUES ('B1')"));
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(s.error().message.contains(QString::fromUtf8(StationBusy))) << s.error().message.toStdString();
}

// Two stations each read, then write, at the same moment: both get through, one after the other.
TEST_P(TransactionDb, TwoStationsWritingAtOnceBothGetThrough) {
  std::atomic<int> failures{0};
  auto station = [&](const char* serial) {
    auto c = test::openAnotherConnection(*t);
    if (!c) {
      ++failures;
      return;
    }
    for (int i = 0; i < 20; ++i) {
      Transaction tx(**c);
      if (!tx.started()) {
        ++failures;
        continue;
      }
      auto n = scalar(**c, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\""));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (!n ||
          !execute(**c, QStringLiteral("INSERT INTO \"下注資料\" (\"編號\") VALUES (?)"),
                   {QStringLiteral("%1%2").arg(QString::fromUtf8(serial)).arg(i)})
               .ok() ||
          !tx.commit().ok())
        ++failures;
    }
  };
  std::thread a(station, "A"), b(station, "B");
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
  auto n = scalar(**t, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\""));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->toInt(), 40);
}

}  // namespace
}  // namespace tovak::db
