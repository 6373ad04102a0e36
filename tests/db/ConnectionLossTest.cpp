// A connection cut under the program (the server's process for it ended, or the data file's
// folder gone): the command is told in words once, nothing is half stored, and the next
// command opens the connection again with its kept statements prepared afresh. A connection
// ended while no command ran is opened again before the next statement.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

#include <gtest/gtest.h>

#include "db/BulkStatement.h"
#include "db/Prepared.h"
#include "db/Query.h"
#include "support/SecondConnection.h"
#include "support/TestDb.h"

namespace tovak::db {
namespace {

const QString Count = QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"編號\" LIKE 'L%'");
const QString Insert = QStringLiteral("INSERT INTO \"下注資料\" (\"編號\") VALUES (?)");

// The next command: the event loop turns between two of the operator's commands.
void nextCommand() { QCoreApplication::processEvents(); }

// The words for a lost server: they name the host, never the user of the connection text
// nor the driver's own text.
void expectServerWords(const Error& e) {
  const QUrl url(qEnvironmentVariable("TOVAK_TEST_PG"));
  EXPECT_TRUE(e.connectionLost) << e.message.toStdString();
  EXPECT_TRUE(e.message.contains(QStringLiteral("無法連線到資料庫伺服器"))) << e.message.toStdString();
  EXPECT_TRUE(e.message.contains(url.host())) << e.message.toStdString();
  EXPECT_TRUE(e.message.contains(QStringLiteral("沒有儲存"))) << e.message.toStdString();
  EXPECT_FALSE(e.message.contains(url.userName() + QLatin1Char('@'))) << e.message.toStdString();
  for (const char* driver : {"FATAL", "QPSQL", "57P01", "terminating", "no connection", "無法建立查詢"})
    EXPECT_FALSE(e.message.contains(QLatin1String(driver))) << e.message.toStdString();
}

class ServerLoss : public ::testing::Test {
 protected:
  void SetUp() override {
    TOVAK_NEED_SERVER();
    t = test::makeTestDb(Profile::Server);
    auto other = test::openAnotherConnection(*t);
    ASSERT_TRUE(other) << other.error().message.toStdString();
    admin = std::move(*other);
  }
  void TearDown() override { back(); }
  QVariant pid() { return *scalar(**t, QStringLiteral("SELECT pg_backend_pid()")); }
  // Ends the program's server process from another station, as a stop of the server would;
  // while the server is down its address takes no connection (nothing listens on port 1).
  void cut() {
    restarted();
    (*t)->handle().setPort(1);
  }
  // The server is back.
  void back() {
    if (t) (*t)->handle().setPort(QUrl(qEnvironmentVariable("TOVAK_TEST_PG")).port(5432));
  }
  // Stopped and started again while the program was idle: its process ended, the server answers.
  void restarted() { test::endServerProcess(**t, *admin); }
  qint64 stored() { return scalar(*admin, Count)->toLongLong(); }
  std::unique_ptr<test::TestDb> t;
  std::unique_ptr<Database> admin;
};

// The ping that tells a server that ended the connection from one that is away goes as the
// connection's user, so the server logs no refusal of a role nobody asked for.
TEST_F(ServerLoss, TheReachabilityPingGoesAsTheConnectionsUser) {
  const QString readLog = QStringLiteral("SELECT pg_read_file(current_setting('data_directory') || '/../server.log')");
  auto before = scalar(*admin, readLog);
  if (!before) GTEST_SKIP() << "the server's log cannot be read: " << before.error().message.toStdString();
  restarted();
  nextCommand();
  ASSERT_TRUE(execute(**t, Insert, {QStringLiteral("L1")}));  // the loss is found, pinged, and opened again
  auto after = scalar(*admin, readLog);
  ASSERT_TRUE(after);
  const QString logged = after->toString().mid(before->toString().size());
  EXPECT_FALSE(logged.contains(QStringLiteral("FATAL:  role"))) << logged.toStdString();
  EXPECT_FALSE(logged.contains(QStringLiteral("FATAL:  database"))) << logged.toStdString();
}

// Each way a command reaches the database, cut after it has run once (its statement kept).
TEST_F(ServerLoss, EveryStatementPathSaysSoOnceAndWorksAtTheNextCommand) {
  struct Case {
    const char* what;
    std::function<Status(Database&, const QString&)> run;
  };
  const QString kept = QStringLiteral("SELECT \"編號\" FROM \"下注資料\" WHERE \"編號\" = ?");
  const Case cases[] = {
      {"bound query", [](Database& db, const QString& serial) { return execute(db, Insert, {serial}); }},
      {"kept statement",
       [&](Database& db, const QString& serial) {
         if (auto r = runPrepared(db, kept, {serial}); !r) return Status(r.error());
         return executePrepared(db, Insert, {serial});
       }},
      {"transaction",
       [](Database& db, const QString& serial) {
         Transaction tx(db);
         if (!tx.started()) return tx.startStatus();
         if (Status s = execute(db, Insert, {serial}); !s) return s;
         return tx.commit();
       }},
      {"transaction begun with kept statements",
       [](Database& db, const QString& serial) {
         Transaction tx(db, {QStringLiteral("SELECT 1")});
         if (!tx.started()) return tx.startStatus();
         if (Status s = execute(db, Insert, {serial}); !s) return s;
         return tx.commit();
       }},
      {"bulk statement",
       [](Database& db, const QString& serial) {
         auto b = BulkStatement::prepare(db, Insert);
         if (!b) return Status(b.error());
         (*b)->bindText(0, serial);
         return (*b)->run();
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString before = QStringLiteral("L%1a").arg(n), during = QStringLiteral("L%1b").arg(n),
                  after = QStringLiteral("L%1c").arg(n);
    ++n;
    ASSERT_TRUE(c.run(**t, before)) << c.what;
    const QVariant oldPid = pid();
    cut();
    const Status lost = c.run(**t, during);
    ASSERT_FALSE(lost) << c.what;
    expectServerWords(lost.error());
    // Later steps of the same command meet the same words, without a new attempt, even
    // with the server back.
    back();
    const Status again = c.run(**t, during);
    ASSERT_FALSE(again) << c.what;
    EXPECT_TRUE(again.error().connectionLost) << c.what;
    nextCommand();
    EXPECT_TRUE(c.run(**t, after)) << c.what;
    EXPECT_NE(pid(), oldPid) << c.what;  // a connection of its own again
    // In the test's own schema again (the session's setting came back with the connection).
    EXPECT_EQ(scalar(**t, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"編號\" = ?"), {after})->toInt(), 1)
        << c.what;
    EXPECT_EQ(scalar(*admin, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"編號\" = ?"), {during})->toInt(),
              0)
        << c.what;
    // A server restarted while the program was idle: the command after it finds the
    // connection ended before it sends anything, opens it again and runs.
    restarted();
    nextCommand();
    const QString idle = QStringLiteral("L%1d").arg(n - 1);
    const Status afterIdle = c.run(**t, idle);
    EXPECT_TRUE(afterIdle) << c.what << ": " << afterIdle.error().message.toStdString();
    EXPECT_EQ(scalar(*admin, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"編號\" = ?"), {idle})->toInt(),
              1)
        << c.what;
  }
}

// A transaction cut between its two rows stores neither, and is not run again by itself.
TEST_F(ServerLoss, TransactionCutHalfwayStoresNothing) {
  const qint64 before = stored();
  {
    Transaction tx(**t);
    ASSERT_TRUE(tx.started());
    ASSERT_TRUE(execute(**t, Insert, {QStringLiteral("L1")}));
    // The server answers again at once: only the transaction's own connection is gone.
    restarted();
    const Status second = execute(**t, Insert, {QStringLiteral("L2")});
    ASSERT_FALSE(second);
    // The server answers: the words say the connection was ended, not that it is unreachable.
    EXPECT_TRUE(second.error().connectionLost);
    EXPECT_TRUE(second.error().message.contains(QStringLiteral("連線已被伺服器結束")))
        << second.error().message.toStdString();
    // A long command lets the event loop turn (its progress): still no connection opened
    // halfway through, where the rest would be stored without the first row.
    nextCommand();
    const Status third = execute(**t, Insert, {QStringLiteral("L3")});
    ASSERT_FALSE(third);
    EXPECT_TRUE(third.error().connectionLost);
    const Status committed = tx.commit();
    ASSERT_FALSE(committed);
    EXPECT_TRUE(committed.error().connectionLost);
  }
  EXPECT_EQ(stored(), before);
  back();
  nextCommand();
  EXPECT_EQ(scalar(**t, Count)->toLongLong(), before);  // nothing was sent again on its own
  {
    Transaction tx(**t);
    ASSERT_TRUE(tx.started());
    ASSERT_TRUE(execute(**t, Insert, {QStringLiteral("L1")}));
    ASSERT_TRUE(execute(**t, Insert, {QStringLiteral("L2")}));
    ASSERT_TRUE(tx.commit());
  }
  EXPECT_EQ(stored(), before + 2);
}

// A command that begins by writing gives the words, not its own "cannot begin" refusal,
// and a command after it goes through.
TEST_F(ServerLoss, BeginMetByTheLossGivesTheWords) {
  cut();
  {
    Transaction tx(**t);
    EXPECT_FALSE(tx.started());
    expectServerWords(tx.startStatus().error());
    expectServerWords(tx.startRefusal(QStringLiteral("無法開始交易:")));
  }
  back();
  nextCommand();
  Transaction tx(**t);
  EXPECT_TRUE(tx.started());
}

// A server that takes no connection when the program starts: the same words, naming the
// host and not the user of the connection text.
TEST(RefusedAtOpen, ServerThatDoesNotAnswerIsNamedInWords) {
  // Nothing listens on port 1 of the loopback.
  auto opened = Database::openPostgres(QStringLiteral("postgresql://clerk@127.0.0.1:1/tovak"), QString());
  ASSERT_FALSE(opened);
  const Error& e = opened.error();
  EXPECT_TRUE(e.connectionLost);
  EXPECT_TRUE(e.message.startsWith(QStringLiteral("無法連線到資料庫伺服器 127.0.0.1:1/tovak。")))
      << e.message.toStdString();
  for (const char* hidden : {"clerk", "QPSQL", "Connection refused", "could not connect"})
    EXPECT_FALSE(e.message.contains(QLatin1String(hidden))) << e.message.toStdString();
}

// The data file's folder gone (a drive pulled out, a share unmounted) or the file renamed: the
// same rule on the embedded profile, naming the file.
TEST(EmbeddedLoss, DataFolderGoneSaysSoAndNothingIsHalfStored) {
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("data")), away = root.filePath(QStringLiteral("away"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/TOVAK.db");
  auto opened = Database::openSqlite(path, true);
  ASSERT_TRUE(opened) << opened.error().message.toStdString();
  Database& db = **opened;
  ASSERT_TRUE(execute(db, QStringLiteral("CREATE TABLE \"下注資料\" (\"編號\" TEXT)")));
  ASSERT_TRUE(executePrepared(db, Insert, {QStringLiteral("L0")}));

  struct Case {
    const char* what;
    std::function<void()> away, back;
  };
  const Case cases[] = {
      {"folder moved", [&] { ASSERT_TRUE(QDir().rename(folder, away)); },
       [&] { ASSERT_TRUE(QDir().rename(away, folder)); }},
      {"file renamed", [&] { ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away"))); },
       [&] { ASSERT_TRUE(QFile::rename(path + QStringLiteral(".away"), path)); }},
  };
  int stored = 1;  // L0, and L3 of each case before
  for (const Case& c : cases) {
    {
      Transaction tx(db);
      ASSERT_TRUE(tx.started()) << c.what;
      ASSERT_TRUE(executePrepared(db, Insert, {QStringLiteral("L1")})) << c.what;
      c.away();
      const Status second = executePrepared(db, Insert, {QStringLiteral("L2")});
      ASSERT_FALSE(second) << c.what;
      EXPECT_TRUE(second.error().connectionLost) << c.what;
      EXPECT_TRUE(second.error().message.contains(path)) << second.error().message.toStdString();
      EXPECT_FALSE(tx.commit()) << c.what;
    }
    const Status read = execute(db, Count);
    ASSERT_FALSE(read) << c.what;
    EXPECT_TRUE(read.error().connectionLost) << c.what;
    nextCommand();
    EXPECT_FALSE(execute(db, Count)) << c.what;  // still away: refused, no empty file made
    EXPECT_FALSE(QFileInfo::exists(path)) << c.what;
    c.back();
    nextCommand();
    auto n = scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\""));
    ASSERT_TRUE(n) << n.error().message.toStdString();
    EXPECT_EQ(n->toInt(), stored) << c.what;  // neither row of the cut transaction
    EXPECT_TRUE(executePrepared(db, Insert, {QStringLiteral("L3")})) << c.what;
    ++stored;
  }
}

}  // namespace
}  // namespace tovak::db
