/*
 * Finds the data folder and brings the program to a usable state: settings, main database, station
 * database and station serial, in that order. The settings must come first because they name the
 * main database and give the server's time bounds. Each step returns its error at once, and
 * openApplication hands out the context only when all have succeeded. For a book kept in a file, a
 * guard object clears journal files left by a refused start.
 */
#include "app/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "app/Online.h"
#include "db/Schema.h"

namespace tovak::app {
namespace {

// A refused start changes nothing: the journal files its checks and opens made beside the
// book (a read-only look cannot remove its own) go again once the book is closed. A journal
// holding anything is left for SQLite to replay.
class NewJournalsGo {
 public:
  // Must be built before anything opens the book, since it notes which journal files do not exist
  // yet; those already there are never removed. An empty name, used for a server, notes nothing.
  explicit NewJournalsGo(const QString& book) {
    if (book.isEmpty()) return;
    for (const char* ending : {"-wal", "-shm"})
      if (const QString p = book + QLatin1String(ending); !QFileInfo::exists(p)) made_ << p;
  }
  ~NewJournalsGo() {
    if (kept_ || made_.isEmpty()) return;
    // The -wal ending is tried first, so if that file was absent it is the first entry. If it now
    // holds data, both files stay.
    const QString wal = made_.front();
    if (wal.endsWith(QLatin1String("-wal")) && QFileInfo(wal).exists() && QFileInfo(wal).size() > 0) return;
    for (const QString& p : made_) QFile::remove(p);
  }
  void keep() { kept_ = true; }

 private:
  QStringList made_;
  bool kept_ = false;
};

}  // namespace

QString resolveDataDir(const QStringList& arguments) {
  const qsizetype i = arguments.indexOf(QStringLiteral("--data-dir"));
  // A --data-dir in last place has no value and falls through to the next forms. The two-word form
  // wins over --data-dir= wherever each stands.
  if (i >= 0 && i + 1 < arguments.size()) return arguments[i + 1];
  for (const QString& a : arguments)
    if (a.startsWith(QLatin1String("--data-dir="))) return a.mid(11);
  QString env = qEnvironmentVariable("TOVAK_DATA_DIR");
  if (!env.isEmpty()) return env;
  return QDir::homePath() + QStringLiteral("/.local/share/tovak");
}

db::ServerBounds serverBounds(const Settings& settings) {
  // Settings are in seconds and the bounds in whole milliseconds: 2.5 becomes 2500.
  const auto ms = [](double seconds) { return static_cast<int>(std::lround(seconds * 1000)); };
  return {ms(settings.ServerLockWaitSeconds), ms(settings.ServerStatementSeconds), ms(settings.ServerSilenceSeconds),
          ms(settings.LongJobSeconds)};
}

Result<std::unique_ptr<db::Database>> openMainDatabase(const QString& connection, const QString& dataDir,
                                                       const Settings& settings) {
  const QString configured = connection.trimmed();
  const bool server = db::isServerConnection(configured);
  // A server has no book file, so the name stays empty and both the journal guard and the file
  // check are passed over.
  const QString book = server                 ? QString()
                       : configured.isEmpty() ? QDir(dataDir).filePath(QStringLiteral("TOVAK.db"))
                                              : configured;
  // Declared before the connection: it looks at the folder after the book is closed.
  NewJournalsGo journals(book);
  if (!server)
    if (auto s = db::checkBookFile(book); !s) return s.error();
  // Only the default book is opened with true, which lets it be created; a path named in the
  // settings gets false, so a mistyped one does not start a new empty book.
  Result<std::unique_ptr<db::Database>> main =
      configured.isEmpty() ? db::Database::openSqlite(QDir(dataDir).filePath(QStringLiteral("TOVAK.db")), true)
      : db::isServerConnection(configured)
          ? db::Database::openPostgres(configured, settings.MainDatabasePassword, serverBounds(settings))
          : db::Database::openSqlite(configured, false);
  // At start-up the program ends after the box: no "press again".
  if (!main && server && main.error().connectionLost) return db::unreachableAtStart(configured);
  if (!main) return main.error();
  if (server)
    if (auto s = db::checkBookDatabase(*main.value()); !s) return s.error();
  // An upgrade of a large book may take longer than one short command's statement.
  const db::LongJob upgrade(*main.value());
  if (auto s = db::prepareMainDatabase(*main.value()); !s)
    return Error{QStringLiteral("無法建立資料表: %1\n%2").arg(main.value()->location(), s.error().message)};
  // Reached only after the schema is ready. Without it the guard would delete journal files on
  // return, while the caller holds the book open.
  journals.keep();
  return main;
}

Result<std::unique_ptr<AppContext>> openApplication(const QString& dataDir,
                                                    const std::function<void(const QString&)>& tryingServer) {
  // The folder must exist before the settings are read and the databases are created in it.
  if (!QDir().mkpath(dataDir)) return Error{QStringLiteral("無法建立資料夾: %1").arg(dataDir)};
  auto ctx = std::make_unique<AppContext>();
  ctx->dataDir = dataDir;
  ctx->settings = Settings::load(QDir(dataDir).filePath(QStringLiteral("tovak.ini")));

  const QString configured = ctx->settings.ConfiguredMainConnection.trimmed();
  if (tryingServer && db::isServerConnection(configured)) tryingServer(db::withoutUserInfo(configured));
  auto main = openMainDatabase(ctx->settings.ConfiguredMainConnection, dataDir, ctx->settings);
  if (!main) return main.error();
  ctx->main = std::move(main.value());
  // Holds the trimmed setting, so it is empty when the default book is in use.
  ctx->MainConnectionString = ctx->settings.ConfiguredMainConnection.trimmed();

  auto station = db::Database::openSqlite(QDir(dataDir).filePath(QStringLiteral("TOVAKA.db")), true);
  if (!station) return station.error();
  ctx->station = std::move(station.value());
  if (auto s = db::prepareStationDatabase(*ctx->station); !s)
    return Error{QStringLiteral("無法建立資料表: %1\n%2").arg(ctx->station->location(), s.error().message)};

  ctx->login.LocalMachineSerial = localMachineSerial();
  return ctx;
}

}  // namespace tovak::app
