/*
 * Creates the throwaway databases tests run on, and the second connections that play another
 * station. An embedded database is a file in its own temporary folder; a server one is a schema
 * with a unique name on the server TOVAK_TEST_PG names. An empty schema name is what later marks a
 * TestDb as embedded, both when it is dropped and when another connection is opened to it.
 */
#include "support/TestDb.h"
#include "support/SecondConnection.h"

#include <QRandomGenerator>
#include <QSqlDriver>
#include <QUuid>

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "db/Query.h"
#include "db/Schema.h"

namespace tovak::test {

// The schema has to go while the connection is still open. db is null if a test moved it out and
// did not return it, and then nothing is dropped.
TestDb::~TestDb() {
  if (db && !schema.isEmpty()) db::execute(*db, QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(schema));
  db.reset();
}

std::vector<db::Profile> testProfiles() { return {db::Profile::Embedded, db::Profile::Server}; }

// A variable that is set but empty counts as not set, here and below.
bool serverAvailable() { return !qEnvironmentVariableIsEmpty("TOVAK_TEST_PG"); }
bool serverRequired() { return !qEnvironmentVariableIsEmpty("CI") || !qEnvironmentVariableIsEmpty("TOVAK_REQUIRE_PG"); }

QString profileName(db::Profile p) {
  return p == db::Profile::Embedded ? QStringLiteral("sqlite") : QStringLiteral("postgres");
}

std::unique_ptr<TestDb> makeTestDb(db::Profile profile, bool withSchema) {
  auto t = std::make_unique<TestDb>();
  if (profile == db::Profile::Embedded) {
    t->dir = std::make_unique<QTemporaryDir>();
    auto opened = db::Database::openSqlite(t->dir->filePath(QStringLiteral("TOVAK.db")), true);
    if (!opened) throw std::runtime_error(opened.error().message.toStdString());
    t->db = std::move(opened.value());
  } else {
    auto opened = db::Database::openPostgres(qEnvironmentVariable("TOVAK_TEST_PG"), QString());
    if (!opened) throw std::runtime_error(opened.error().message.toStdString());
    t->db = std::move(opened.value());
    // The random name keeps test runs sharing one server apart: "t_" and 32 hex digits make 34
    // characters, within PostgreSQL's limit of 63 bytes.
    t->schema = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128);
    db::execute(*t->db, QStringLiteral("CREATE SCHEMA \"%1\"").arg(t->schema));
    // Unqualified table names now resolve to the new schema, so this must come before the tables
    // are prepared.
    t->db->keepSessionSetting(QStringLiteral("SET search_path TO \"%1\"").arg(t->schema));
  }
  if (withSchema) {
    if (auto s = db::prepareMainDatabase(*t->db); !s) throw std::runtime_error(s.error().message.toStdString());
  }
  return t;
}

std::unique_ptr<TestDb> makeStationDb() {
  auto t = std::make_unique<TestDb>();
  t->dir = std::make_unique<QTemporaryDir>();
  auto opened = db::Database::openSqlite(t->dir->filePath(QStringLiteral("TOVAKA.db")), true);
  if (!opened) throw std::runtime_error(opened.error().message.toStdString());
  t->db = std::move(opened.value());
  if (auto s = db::prepareStationDatabase(*t->db); !s) throw std::runtime_error(s.error().message.toStdString());
  return t;
}

Result<std::unique_ptr<db::Database>> openAnotherConnection(const TestDb& t) {
  if (t.schema.isEmpty()) return db::Database::openSqlite(t.db->location(), false, 30000);
  auto opened = db::Database::openPostgres(qEnvironmentVariable("TOVAK_TEST_PG"), QString());
  if (!opened) return opened;
  if (auto s = (*opened)->keepSessionSetting(QStringLiteral("SET search_path TO \"%1\"").arg(t.schema)); !s)
    return s.error();
  return opened;
}

// A failed assertion returns from this function only; the calling test carries on unless it checks
// for the failure.
void endServerProcess(db::Database& program, db::Database& other) {
  const auto pid = db::scalar(program, QStringLiteral("SELECT pg_backend_pid()"));
  ASSERT_TRUE(pid) << pid.error().message.toStdString();
  const auto ended = db::scalar(other, QStringLiteral("SELECT pg_terminate_backend(?)"), {*pid});
  ASSERT_TRUE(ended && ended->toBool());
  // The process leaves the server's list of sessions before its socket closes.
  const QVariant handle = program.handle().driver()->handle();
  // The driver's handle holds a PGconn pointer, hence the extra dereference.
  pollfd socket{PQsocket(*static_cast<PGconn* const*>(handle.constData())), POLLRDHUP, 0};
  // Up to 500 polls of 10 ms give the close about 5 seconds to arrive. POLLHUP is reported without
  // being asked for.
  for (int i = 0; i < 500 && !(socket.revents & (POLLRDHUP | POLLHUP)); ++i) poll(&socket, 1, 10);
  ASSERT_TRUE(socket.revents & (POLLRDHUP | POLLHUP));
}

HeldLock::HeldLock(const QString& schema, const QString& sql, int holdMs, std::function<void()> meanwhile) {
  PGconn* conn = PQconnectdb(qEnvironmentVariable("TOVAK_TEST_PG").toUtf8().constData());
  conn_ = conn;
  // Run before the thread starts, so the lock statement has finished by the time the constructor
  // returns.
  for (const QString& s : {QStringLiteral("SET search_path TO \"%1\"").arg(schema), QStringLiteral("BEGIN"), sql})
    PQclear(PQexec(conn, s.toUtf8().constData()));
  thread_ = std::thread([conn, holdMs, meanwhile = std::move(meanwhile)] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (meanwhile) meanwhile();
    // With holdMs 1000 this sleeps the remaining 700 ms; with 200 it sleeps 0, so the hold lasts
    // at least 300 ms. Time spent in meanwhile comes on top.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, holdMs - 300)));
    PQclear(PQexec(conn, "COMMIT"));
  });
}

// Waits for the COMMIT, because the thread uses the connection until then.
HeldLock::~HeldLock() {
  thread_.join();
  PQfinish(static_cast<PGconn*>(conn_));
}

}  // namespace tovak::test
