// A server that makes a command wait: a lock another station holds, a statement that runs
// long, a server process that stops answering. Each is told in words within its bound,
// nothing is stored, and the next command works.
#include <QCoreApplication>
#include <QSqlDriver>
#include <QElapsedTimer>
#include <QUrl>

#include <libpq-fe.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "db/Prepared.h"
#include "db/Query.h"
#include "support/SecondConnection.h"
#include "support/TestDb.h"

namespace tovak::db {
namespace {

const QString Insert = QStringLiteral("INSERT INTO \"下注資料\" (\"編號\") VALUES (?)");
const QString CountS = QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"編號\" LIKE 'S%'");

// Short bounds keep the suite fast; the defaults are a few seconds each.
const ServerBounds Short{1000, 1500, 2000, 4000};

class ServerStall : public ::testing::Test {
 protected:
  void SetUp() override {
    TOVAK_NEED_SERVER();
    t = test::makeTestDb(Profile::Server);
    ASSERT_TRUE((*t)->setBounds(Short));
    auto other = test::openAnotherConnection(*t);
    ASSERT_TRUE(other) << other.error().message.toStdString();
    admin = std::move(*other);
    ASSERT_TRUE(execute(*admin, Insert, {QStringLiteral("S0")}));
  }
  qint64 stored() { return scalar(*admin, CountS)->toLongLong(); }
  std::unique_ptr<test::TestDb> t;
  std::unique_ptr<Database> admin;
};

void nextCommand() { QCoreApplication::processEvents(); }

// A lock another station holds: the command is refused in words once the lock bound has
// passed, long before the lock ends; nothing is stored and the next command works.
TEST_F(ServerStall, ALockHeldElsewhereIsToldWithinTheLockBound) {
  struct Case {
    const char* what;
    QString held;
    std::function<Status(Database&)> run;
  } cases[] = {
      {"table lock, an insert", QStringLiteral("LOCK TABLE \"下注資料\" IN EXCLUSIVE MODE"),
       [](Database& db) { return execute(db, Insert, {QStringLiteral("S1")}); }},
      {"table lock, a kept statement in a transaction", QStringLiteral("LOCK TABLE \"下注資料\" IN EXCLUSIVE MODE"),
       [](Database& db) {
         Transaction tx(db);
         if (!tx.started()) return tx.startStatus();
         if (Status s = executePrepared(db, Insert, {QStringLiteral("S1")}); !s) return s;
         return tx.commit();
       }},
      {"one row held for update", QStringLiteral("SELECT * FROM \"下注資料\" WHERE \"編號\" = 'S0' FOR UPDATE"),
       [](Database& db) {
         return execute(db, QStringLiteral("UPDATE \"下注資料\" SET \"下注金額\" = 5 WHERE \"編號\" = 'S0'"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 before = stored();
    QElapsedTimer took;
    Status s;
    {
      test::HeldLock lock(t->schema, c.held, 2500);
      took.start();
      s = c.run(**t);
      EXPECT_LT(took.elapsed(), 2200);
    }
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().message, QStringLiteral("另一個工作站正在寫入資料,請稍後再試"));
    EXPECT_EQ(stored(), before);
    nextCommand();
    EXPECT_TRUE(c.run(**t));
    ASSERT_TRUE(execute(*admin, QStringLiteral("DELETE FROM \"下注資料\" WHERE \"編號\" = 'S1'")));
  }
}

// A statement of a short command that runs past its bound is cancelled and told in words;
// a long job's statements may run longer.
TEST_F(ServerStall, AShortCommandsStatementHasABoundALongJobsHasALongerOne) {
  QElapsedTimer took;
  took.start();
  const Status s = execute(**t, QStringLiteral("SELECT pg_sleep(3)"));
  EXPECT_LT(took.elapsed(), 2800);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().message,
            QStringLiteral("資料庫伺服器未能在時限內完成這次的動作,已取消,沒有儲存任何資料。請稍後再試。"));
  nextCommand();
  {
    LongJob job(**t);
    EXPECT_TRUE(execute(**t, QStringLiteral("SELECT pg_sleep(2.5)")));
  }
  // The short bound again after the job.
  EXPECT_FALSE(execute(**t, QStringLiteral("SELECT pg_sleep(3)")));
}

// The program's server process stops answering (a pulled network cable looks the same): the
// wait ends within the silence bound with words that say the server does not answer, not
// the driver's text; nothing is stored; once the server answers again the next command
// opens a connection of its own and works.
TEST_F(ServerStall, AServerThatStopsAnsweringIsToldWithinTheSilenceBound) {
  const qint64 before = stored();
  const pid_t pid = static_cast<pid_t>(scalar(**t, QStringLiteral("SELECT pg_backend_pid()"))->toLongLong());
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  // Whatever happens, the process goes on after a while.
  std::thread resume([pid] {
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    kill(pid, SIGCONT);
  });
  QElapsedTimer took;
  took.start();
  Status s;
  {
    Transaction tx(**t);
    s = tx.startStatus();
    if (s) s = execute(**t, Insert, {QStringLiteral("S2")});
    if (s) s = tx.commit();
  }
  EXPECT_LT(took.elapsed(), 3500);
  kill(pid, SIGCONT);
  resume.join();
  ASSERT_FALSE(s);
  const Error& e = s.error();
  EXPECT_TRUE(e.connectionLost);
  EXPECT_TRUE(e.message.contains(QStringLiteral("沒有回應"))) << e.message.toStdString();
  EXPECT_TRUE(e.message.contains(QUrl(qEnvironmentVariable("TOVAK_TEST_PG")).host())) << e.message.toStdString();
  EXPECT_TRUE(e.message.contains(QStringLiteral("沒有儲存"))) << e.message.toStdString();
  for (const char* driver : {"server closed", "QPSQL", "terminated"})
    EXPECT_FALSE(e.message.contains(QLatin1String(driver))) << e.message.toStdString();
  EXPECT_EQ(stored(), before);
  nextCommand();
  EXPECT_TRUE(execute(**t, Insert, {QStringLiteral("S3")}));
  EXPECT_NE(scalar(**t, QStringLiteral("SELECT pg_backend_pid()"))->toLongLong(), pid);
  EXPECT_EQ(stored(), before + 1);
}

// The connection asks the operating system to find a silent peer: keepalives, and a bound on
// data the server does not acknowledge.
TEST_F(ServerStall, TheConnectionCarriesKeepaliveAndUserTimeout) {
  const QVariant v = (*t)->handle().driver()->handle();
  PGconn* conn = *static_cast<PGconn* const*>(v.constData());
  QStringList set;
  PQconninfoOption* options = PQconninfo(conn);
  for (PQconninfoOption* o = options; o && o->keyword; ++o)
    if (o->val) set << QStringLiteral("%1=%2").arg(QLatin1String(o->keyword), QLatin1String(o->val));
  PQconninfoFree(options);
  EXPECT_TRUE(set.contains(QStringLiteral("keepalives=1"))) << set.join(' ').toStdString();
  EXPECT_TRUE(std::any_of(set.begin(), set.end(), [](const QString& s) { return s.startsWith("keepalives_idle="); }));
  EXPECT_TRUE(std::any_of(set.begin(), set.end(), [](const QString& s) { return s.startsWith("tcp_user_timeout="); }));
}

// The station's server process ended by the server (pg_terminate_backend), the server up:
// the words say the connection was ended and that the next command connects again, not that
// the server cannot be reached.
TEST_F(ServerStall, AnEndedServerProcessIsNotCalledAnUnreachableServer) {
  Status s;
  {
    Transaction tx(**t);
    ASSERT_TRUE(tx.started());
    ASSERT_TRUE(execute(**t, Insert, {QStringLiteral("S4")}));
    test::endServerProcess(**t, *admin);
    s = execute(**t, Insert, {QStringLiteral("S5")});
  }
  ASSERT_FALSE(s);
  EXPECT_TRUE(s.error().connectionLost);
  EXPECT_FALSE(s.error().message.contains(QStringLiteral("無法連線"))) << s.error().message.toStdString();
  EXPECT_FALSE(s.error().message.contains(QStringLiteral("網路"))) << s.error().message.toStdString();
  EXPECT_TRUE(s.error().message.contains(QStringLiteral("連線已被伺服器結束"))) << s.error().message.toStdString();
  EXPECT_TRUE(s.error().message.contains(QStringLiteral("沒有儲存"))) << s.error().message.toStdString();
  EXPECT_EQ(stored(), 1);
  nextCommand();
  EXPECT_TRUE(execute(**t, Insert, {QStringLiteral("S4")}));
}

}  // namespace
}  // namespace tovak::db
