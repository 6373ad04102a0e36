#include "db/Database.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <libpq-fe.h>

#include <optional>
#include <utility>

#include "core/NextCommand.h"
#include "db/Dialect.h"
#include "db/Prepared.h"
#include "db/SqliteHandle.h"

namespace tovak::db {
namespace {
QString nextConnectionName() {
  static QAtomicInt counter;
  return QStringLiteral("tovak-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

Error damagedDataFile(const QString& path) {
  return Error{QStringLiteral("資料庫檔案已損壞,無法使用,未做任何變更:\n%1").arg(path)};
}

namespace {

Error openError(const QString& what, const QString& reason) {
  return Error{QStringLiteral("無法開啟資料庫: %1\n%2").arg(what, reason)};
}

// The words for a database that cannot be reached: the server's address (host, port and
// database) or the data file.
Error unreachable(Profile profile, const QString& where) {
  Error e;
  // Short lines: a message box does not wrap a line without spaces.
  const QString notDone = QStringLiteral("這次的動作沒有完成:沒有儲存任何資料,也沒有讀到資料。");
  e.message = profile == Profile::Embedded
                  ? QStringLiteral("找不到資料檔 %1,\n資料夾已不在 (磁碟或網路磁碟可能已中斷)。\n%2\n"
                                   "請接回後再按一次。")
                        .arg(where, notDone)
                  : QStringLiteral("無法連線到資料庫伺服器 %1。\n%2\n請確認伺服器與網路,恢復後再按一次。")
                        .arg(where, notDone);
  e.icon = Icon::Stop;
  e.connectionLost = true;
  return e;
}

// The server does not answer, or answers that it takes no connections now (stopping,
// starting): not a refusal of the user or the database.
bool serverAway(const QUrl& u) {
  const QByteArray host = u.host().toUtf8(), port = QByteArray::number(u.port(5432));
  const char* keys[] = {"host", "port", "connect_timeout", nullptr};
  const char* values[] = {host.constData(), port.constData(), "10", nullptr};
  const PGPing ping = PQpingParams(keys, values, 0);
  return ping == PQPING_NO_RESPONSE || ping == PQPING_REJECT;
}
}  // namespace

Database::Database(QSqlDatabase db, Profile profile, QString location)
    : db_(std::move(db)),
      profile_(profile),
      location_(std::move(location)),
      turns_(std::make_unique<QObject>()) {}

Database::~Database() {
  const QString name = db_.connectionName();
  releasePrepared(*this);
  db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(name);
}

const Dialect& Database::dialect() const {
  static const Dialect embedded(Profile::Embedded), server(Profile::Server);
  return profile_ == Profile::Embedded ? embedded : server;
}

namespace {
// Where the user-info part ("user:password@") of a connection text starts and how long it
// is, the "@" included; nullopt without one.
std::optional<std::pair<qsizetype, qsizetype>> userInfo(const QString& connection) {
  const qsizetype scheme = connection.indexOf(QLatin1String("://"));
  if (scheme < 0) return std::nullopt;
  const qsizetype start = scheme + 3;
  qsizetype end = connection.indexOf(QLatin1Char('/'), start);
  if (end < 0) end = connection.size();
  const qsizetype at = connection.lastIndexOf(QLatin1Char('@'), end - 1);
  if (at < start) return std::nullopt;
  return std::make_pair(start, at + 1 - start);
}
}  // namespace

QString withoutUserInfo(const QString& connection) {
  QString shown = connection;
  if (const auto u = userInfo(connection)) shown.remove(u->first, u->second);
  const qsizetype query = shown.indexOf(QLatin1Char('?'));
  if (query >= 0) {
    QUrlQuery items(shown.mid(query + 1));
    items.removeAllQueryItems(QStringLiteral("password"));
    shown = shown.left(query) + (items.isEmpty() ? QString() : QLatin1Char('?') + items.toString());
  }
  return shown;
}

bool connectionHasPassword(const QString& connection) {
  if (const auto u = userInfo(connection); u && connection.mid(u->first, u->second).contains(QLatin1Char(':')))
    return true;
  return QUrlQuery(QUrl(connection).query()).hasQueryItem(QStringLiteral("password"));
}

bool isServerConnection(const QString& connection) {
  return connection.startsWith(QLatin1String("postgresql://")) ||
         connection.startsWith(QLatin1String("postgres://"));
}

namespace {
// What every SQLite connection of ours does when it opens; the failure's text, or empty.
// SQLite's codes for a damaged file and for a file that is no database.
bool damagedFileCode(const QSqlError& e) {
  const QString code = e.nativeErrorCode();
  return code == QLatin1String("11") || code == QLatin1String("26");
}

QString sqliteSetup(QSqlDatabase& db, bool* damaged = nullptr) {
  // Reading the catalogue proves the file is a database and is not locked by another program.
  QSqlQuery probe(db);
  if (!probe.exec(QStringLiteral("PRAGMA foreign_keys = OFF")) ||
      !probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) ||
      !probe.exec(QStringLiteral("BEGIN IMMEDIATE")) || !probe.exec(QStringLiteral("ROLLBACK"))) {
    if (damaged) *damaged = damagedFileCode(probe.lastError());
    return probe.lastError().text();
  }
  // Write-ahead journal, synced at checkpoints rather than at every commit: a posted bet then
  // costs no disk flush. A crash of the program loses nothing committed; a power cut keeps the
  // file sound and may roll back the last few commits, each whole (a bet's two rows are one
  // transaction). The file profile is a local file of one workstation, as the journal's
  // shared index needs. Where the file system refuses it, the rollback journal stays, synced
  // at every commit.
  if (probe.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && probe.next() &&
      probe.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
    probe.finish();
    if (!probe.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
      return probe.lastError().text();
  }
  return QString();
}
}  // namespace

Result<std::unique_ptr<Database>> Database::openSqlite(const QString& path, bool createIfMissing,
                                                       int busyTimeoutMs) {
  const QFileInfo info(path);
  if (!info.exists() && !createIfMissing) return openError(path, QStringLiteral("檔案不存在"));
  if (info.exists() && (!info.isFile() || !info.isReadable()))
    return openError(path, QStringLiteral("檔案無法讀取"));
  if (info.exists() && !info.isWritable()) return openError(path, QStringLiteral("檔案無法寫入"));
  if (!info.exists() && !QFileInfo(info.absolutePath()).isDir())
    return openError(path, QStringLiteral("資料夾不存在"));

  const QString name = nextConnectionName();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db.open()) {
      const QString reason = db.lastError().text();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
      return openError(path, reason);
    }
  }
  std::unique_ptr<Database> out(
      new Database(QSqlDatabase::database(name, false), Profile::Embedded, path));
  bool damaged = false;
  if (const QString reason = sqliteSetup(out->handle(), &damaged); !reason.isEmpty())
    return damaged ? damagedDataFile(path) : openError(path, reason);
  return out;
}

Result<std::unique_ptr<Database>> Database::openPostgres(const QString& url,
                                                         const QString& password) {
  if (connectionHasPassword(url))
    return openError(withoutUserInfo(url), PasswordInConnection);
  const QUrl u(url);
  if (!u.isValid() || u.host().isEmpty())
    return openError(withoutUserInfo(url), QStringLiteral("連線設定格式錯誤"));
  const QString where = QStringLiteral("%1:%2/%3").arg(u.host()).arg(u.port(5432)).arg(
      u.path().mid(1));
  const QString name = nextConnectionName();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(u.host());
    db.setPort(u.port(5432));
    db.setDatabaseName(u.path().mid(1));
    db.setUserName(u.userName());
    if (!password.isEmpty()) db.setPassword(password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
      const QString reason = db.lastError().text();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
      if (serverAway(u)) return unreachable(Profile::Server, where);
      return openError(where, reason);
    }
  }
  return std::unique_ptr<Database>(
      new Database(QSqlDatabase::database(name, false), Profile::Server, where));
}

}  // namespace tovak::db

namespace tovak::db {

Error Database::lostError() const { return unreachable(profile_, location_); }

bool Database::goneNow() {
  if (!db_.isOpen()) return true;
  if (isEmbedded()) {
    if (!QFileInfo::exists(location_)) return true;
    sqlite3* h = sqliteHandle(*this);
    if (!h) return false;
    const int code = sqlite3_extended_errcode(h);
    return (code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN ||
           code == SQLITE_READONLY_DBMOVED;
  }
  const QVariant v = db_.driver()->handle();
  // Qt names the handle by libpq's struct, "pg_conn*", not by its typedef.
  if (!v.isValid() || (qstrcmp(v.typeName(), "pg_conn*") != 0 && qstrcmp(v.typeName(), "PGconn*") != 0))
    return false;
  PGconn* conn = *static_cast<PGconn* const*>(v.constData());
  // The server's farewell comes before its close: the first read takes the farewell, the
  // second finds the close.
  for (int read = 0; read < 2; ++read)
    if (!conn || PQstatus(conn) == CONNECTION_BAD || !PQconsumeInput(conn)) return true;
  return PQstatus(conn) == CONNECTION_BAD;
}

void Database::markLost() {
  lost_ = true;
  if (held_) return;
  held_ = true;
  atNextCommand(turns_.get(), [this] { held_ = false; });
}

bool Database::reopen() {
  // The kept statements belong to the connection that is gone.
  releasePrepared(*this);
  db_.close();
  // A missing file is not made afresh: that would be an empty database.
  if (isEmbedded() && !QFileInfo::exists(location_)) return false;
  if (!db_.open()) return false;
  bool set = !isEmbedded() || sqliteSetup(db_).isEmpty();
  for (const QString& sql : session_) {
    if (!set) break;
    QSqlQuery q(db_);
    set = q.exec(sql);
  }
  if (!set) {
    releasePrepared(*this);
    db_.close();
    return false;
  }
  lost_ = false;
  return true;
}

Status Database::ready() {
  if (!lost_ && isEmbedded() && !QFileInfo::exists(location_)) markLost();
  // A server stopped or restarted while no command ran has ended the connection already:
  // found before this statement goes over it, it opens again now (not inside a transaction).
  if (!lost_ && !isEmbedded() && goneNow()) lost_ = true;
  if (!lost_) return {};
  if (held_ || transactions_ > 0 || !reopen()) {
    markLost();
    return lostError();
  }
  return {};
}

Error Database::failed(Error error, const QString& serverCode) {
  if (error.connectionLost) return error;
  // The server's codes for a connection it ends or refuses (class 08; shut down, crashed,
  // starting up).
  const bool endedByServer = !isEmbedded() && (serverCode.startsWith(QLatin1String("08")) ||
                                               serverCode == QLatin1String("57P01") ||
                                               serverCode == QLatin1String("57P02") ||
                                               serverCode == QLatin1String("57P03"));
  if (!lost_ && !endedByServer && !goneNow()) return error;
  markLost();
  return lostError();
}

Status Database::keepSessionSetting(const QString& sql) {
  if (Status s = ready(); !s) return s;
  QSqlQuery q(db_);
  if (!q.exec(sql)) return failed(Error{q.lastError().text()});
  session_ << sql;
  return {};
}

}  // namespace tovak::db
