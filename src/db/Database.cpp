#include "db/Database.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <libpq-fe.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "core/InputDuringWait.h"
#include "core/NextCommand.h"
#include "db/Dialect.h"
#include "db/Prepared.h"
#include "db/SilenceWatch.h"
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

const QString NothingDone = QStringLiteral("這次的動作沒有完成:沒有儲存任何資料,也沒有讀到資料。");

// The words for a database that cannot be reached: the server's address (host, port and
// database) or the data file.
Error unreachable(Profile profile, const QString& where) {
  Error e;
  // Short lines: a message box does not wrap a line without spaces.
  e.message = profile == Profile::Embedded
                  ? QStringLiteral(
                        "找不到資料檔 %1,\n資料夾已不在 (磁碟或網路磁碟可能已中斷)。\n%2\n"
                        "請接回後再按一次。")
                        .arg(where, NothingDone)
                  : QStringLiteral("無法連線到資料庫伺服器 %1。\n%2\n請確認伺服器與網路,恢復後再按一次。")
                        .arg(where, NothingDone);
  e.icon = Icon::Stop;
  e.connectionLost = true;
  return e;
}

// The server is up, but it ended this station's process (an administrator, a restart of the
// process): the next command connects again.
Error endedWords(const QString& where) {
  Error e;
  e.message = QStringLiteral(
                  "與資料庫伺服器 %1 的連線已被伺服器結束 (伺服器仍在運作)。\n%2\n"
                  "再按一次即重新連線。")
                  .arg(where, NothingDone);
  e.icon = Icon::Stop;
  e.connectionLost = true;
  return e;
}

// The server took no answer within the silence bound: its process stopped, or the network.
Error silentServer(const QString& where, int boundMs) {
  Error e;
  e.message = QStringLiteral(
                  "資料庫伺服器 %1 超過 %2 秒沒有回應\n(伺服器停止回應或網路中斷)。\n%3\n"
                  "請確認伺服器與網路,恢復後再按一次。")
                  .arg(where)
                  .arg((boundMs + 999) / 1000)
                  .arg(NothingDone);
  e.icon = Icon::Stop;
  e.connectionLost = true;
  return e;
}

QString serverWhere(const QUrl& u) {
  return QStringLiteral("%1:%2/%3").arg(u.host()).arg(u.port(5432)).arg(u.path().mid(1));
}

// Seconds libpq waits for a connection: whole seconds, at least its own least of 2.
QByteArray connectSeconds(const ServerBounds& b) { return QByteArray::number(std::max(2, (b.silenceMs + 999) / 1000)); }

// libpq's options for a connection that stops answering: the connect bound, keepalives that
// find a silent peer, and a bound on data the peer does not acknowledge.
QString connectOptions(const ServerBounds& b) {
  const int idle = std::max(1, b.silenceMs / 3000);
  return QStringLiteral(
             "connect_timeout=%1;keepalives=1;keepalives_idle=%2;keepalives_interval=1;"
             "keepalives_count=%3;tcp_user_timeout=%4")
      .arg(QString::fromLatin1(connectSeconds(b)))
      .arg(idle)
      .arg(std::max(1, b.silenceMs / 1000 - idle))
      .arg(b.silenceMs);
}

// What the server answers a ping: whether it takes connections now. It goes as the
// connection's user to its database: without them libpq takes the system user, and the server
// logs a refusal of that role at every ping.
PGPing pingServer(const QSqlDatabase& db, const ServerBounds& b) {
  const QByteArray host = db.hostName().toUtf8(), port = QByteArray::number(db.port()), wait = connectSeconds(b),
                   user = db.userName().toUtf8(), name = db.databaseName().toUtf8();
  const char* keys[] = {"host", "port", "connect_timeout", "user", "dbname", nullptr};
  const char* values[] = {host.constData(), port.constData(), wait.constData(),
                          user.constData(), name.constData(), nullptr};
  return PQpingParams(keys, values, 0);
}

// The server does not answer, or answers that it takes no connections now (stopping,
// starting): not a refusal of the user or the database.
bool serverAway(const QSqlDatabase& db, const ServerBounds& b) {
  const PGPing ping = pingServer(db, b);
  return ping == PQPING_NO_RESPONSE || ping == PQPING_REJECT;
}
}  // namespace

Database::Database(const QSqlDatabase& db, Profile profile, QString location)
    : db_(db), profile_(profile), location_(std::move(location)), turns_(std::make_unique<QObject>()) {
  if (profile_ == Profile::Server) watch_ = std::make_unique<SilenceWatch>();
  if (profile_ == Profile::Embedded) file_ = QFile::encodeName(location_);
}

// A bare system call on the name encoded once: the check runs before every statement, and
// QFileInfo's own work around the same call showed in posting's profile.
bool Database::fileThere() const { return ::access(file_.constData(), F_OK) == 0; }

Database::~Database() {
  const QString name = db_.connectionName();
  releasePrepared(*this);
  db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(name);
}

sqlite3* Database::sqlite() {
  // Every statement asks for it; the driver answers with a fresh variant each time.
  if (sqliteAsked_) return sqlite_;
  sqliteAsked_ = true;
  const QVariant v = db_.driver()->handle();
  sqlite_ =
      v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(v.constData()) : nullptr;
  return sqlite_;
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
  return connection.startsWith(QLatin1String("postgresql://")) || connection.startsWith(QLatin1String("postgres://"));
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
    if (!probe.exec(QStringLiteral("PRAGMA synchronous = NORMAL"))) return probe.lastError().text();
  }
  return QString();
}
}  // namespace

Result<std::unique_ptr<Database>> Database::openSqlite(const QString& path, bool createIfMissing, int busyTimeoutMs) {
  const QFileInfo info(path);
  if (!info.exists() && !createIfMissing) return openError(path, QStringLiteral("檔案不存在"));
  if (info.exists() && (!info.isFile() || !info.isReadable())) return openError(path, QStringLiteral("檔案無法讀取"));
  if (info.exists() && !info.isWritable()) return openError(path, QStringLiteral("檔案無法寫入"));
  if (!info.exists() && !QFileInfo(info.absolutePath()).isDir()) return openError(path, QStringLiteral("資料夾不存在"));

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
  std::unique_ptr<Database> out(new Database(QSqlDatabase::database(name, false), Profile::Embedded, path));
  bool damaged = false;
  if (const QString reason = sqliteSetup(out->handle(), &damaged); !reason.isEmpty())
    return damaged ? damagedDataFile(path) : openError(path, reason);
  return out;
}

Error unreachableAtStart(const QString& url) {
  Error e;
  e.message = QStringLiteral("無法連線到資料庫伺服器 %1。\n請確認伺服器與網路,恢復後再開啟本程式。")
                  .arg(serverWhere(QUrl(url)));
  e.icon = Icon::Stop;
  e.connectionLost = true;
  return e;
}

Result<std::unique_ptr<Database>> Database::openPostgres(const QString& url, const QString& password,
                                                         const ServerBounds& bounds) {
  if (connectionHasPassword(url)) return openError(withoutUserInfo(url), PasswordInConnection);
  const QUrl u(url);
  if (!u.isValid() || u.host().isEmpty()) return openError(withoutUserInfo(url), QStringLiteral("連線設定格式錯誤"));
  const QString where = serverWhere(u);
  const QString name = nextConnectionName();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(u.host());
    db.setPort(u.port(5432));
    db.setDatabaseName(u.path().mid(1));
    db.setUserName(u.userName());
    if (!password.isEmpty()) db.setPassword(password);
    db.setConnectOptions(connectOptions(bounds));
    if (!db.open()) {
      const QString reason = db.lastError().text();
      // A server that took the connection and then said nothing: no second wait for a ping.
      const bool away = reason.contains(QLatin1String("timeout expired")) || serverAway(db, bounds);
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
      if (away) return unreachable(Profile::Server, where);
      return openError(where, reason);
    }
  }
  std::unique_ptr<Database> out(new Database(QSqlDatabase::database(name, false), Profile::Server, where));
  out->bounds_ = bounds;
  // The server's notices (a table that exists already) are not the operator's concern.
  if (auto s = out->keepSessionSetting(QStringLiteral("SET client_min_messages = warning")); !s) return s.error();
  if (auto s = out->applyBounds(); !s) return s.error();
  return out;
}

}  // namespace tovak::db

namespace tovak::db {

Error Database::lostError() const {
  switch (loss_) {
    case Loss::Ended:
      return endedWords(location_);
    case Loss::Silent:
      return silentServer(location_, longJobs_ > 0 ? bounds_.longJobMs : bounds_.silenceMs);
    case Loss::Unreachable:
      break;
  }
  return unreachable(profile_, location_);
}

int Database::socket() {
  const QVariant v = db_.driver()->handle();
  if (!v.isValid() || (qstrcmp(v.typeName(), "pg_conn*") != 0 && qstrcmp(v.typeName(), "PGconn*") != 0)) return -1;
  PGconn* conn = *static_cast<PGconn* const*>(v.constData());
  return conn ? PQsocket(conn) : -1;
}

Status Database::applyBounds() {
  if (isEmbedded()) return {};
  const int statement = longJobs_ > 0 ? bounds_.longJobMs : bounds_.statementMs;
  const AnswerWait wait(*this);
  QSqlQuery q(db_);
  if (!q.exec(QStringLiteral("SET lock_timeout = %1").arg(bounds_.lockWaitMs)) ||
      !q.exec(QStringLiteral("SET statement_timeout = %1").arg(statement)))
    return failed(Error{q.lastError().text()}, q.lastError().nativeErrorCode());
  return {};
}

Status Database::setBounds(const ServerBounds& bounds) {
  bounds_ = bounds;
  if (isEmbedded()) return {};
  db_.setConnectOptions(connectOptions(bounds));
  if (Status s = ready(); !s) return s;
  return applyBounds();
}

namespace {
qint64 nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

AnswerWait::AnswerWait(Database& db) : db_(db) {
  if (db_.waits_++ > 0) return;
  db_.waitStarted_ = nowMs();
  if (db_.watch_)
    db_.watch_->arm(db_.socket(), db_.longJobs_ > 0 ? db_.bounds_.longJobMs + 2000 : db_.bounds_.silenceMs);
}

AnswerWait::~AnswerWait() {
  if (--db_.waits_ > 0) return;
  if (db_.watch_) db_.watch_->disarm();
  if (nowMs() - db_.waitStarted_ >= noticedWaitMs()) dropInputMadeSoFar();
}

LongJob::LongJob(Database& db) : db_(db) {
  // ready(): a connection ended while idle is opened again first, as before any statement.
  if (db_.longJobs_++ == 0 && !db_.isEmbedded() && db_.ready()) db_.applyBounds();
}

LongJob::~LongJob() {
  if (--db_.longJobs_ == 0 && !db_.isEmbedded() && !db_.lost_) db_.applyBounds();
}

bool Database::goneNow() {
  if (!db_.isOpen()) return true;
  if (isEmbedded()) {
    if (!fileThere()) return true;
    sqlite3* h = sqliteHandle(*this);
    if (!h) return false;
    const int code = sqlite3_extended_errcode(h);
    return (code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN || code == SQLITE_READONLY_DBMOVED;
  }
  const QVariant v = db_.driver()->handle();
  // Qt names the handle by libpq's struct, "pg_conn*", not by its typedef.
  if (!v.isValid() || (qstrcmp(v.typeName(), "pg_conn*") != 0 && qstrcmp(v.typeName(), "PGconn*") != 0)) return false;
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
  // The kept statements and the SQLite handle belong to the connection that is gone.
  releasePrepared(*this);
  sqliteAsked_ = false;
  db_.close();
  // A missing file is not made afresh: that would be an empty database.
  if (isEmbedded() && !fileThere()) return false;
  if (!db_.open()) return false;
  bool set = !isEmbedded() || sqliteSetup(db_).isEmpty();
  for (const QString& sql : session_) {
    if (!set) break;
    const AnswerWait wait(*this);
    QSqlQuery q(db_);
    set = q.exec(sql);
  }
  if (watch_) watch_->reset();
  if (set) set = applyBounds().ok();
  if (!set) {
    releasePrepared(*this);
    sqliteAsked_ = false;
    db_.close();
    return false;
  }
  lost_ = false;
  loss_ = Loss::Unreachable;
  return true;
}

void Database::classifyLoss() {
  // The watch cut a silent server off; else a server that still answers a ping ended this
  // station's process itself.
  if (watch_ && watch_->cut())
    loss_ = Loss::Silent;
  else if (!isEmbedded() && pingServer(db_, bounds_) == PQPING_OK)
    loss_ = Loss::Ended;
  else
    loss_ = Loss::Unreachable;
}

Status Database::ready() {
  if (!lost_ && isEmbedded() && !fileThere()) markLost();
  // A server stopped or restarted while no command ran has ended the connection already:
  // found before this statement goes over it, it opens again now (not inside a transaction).
  if (!lost_ && !isEmbedded() && goneNow()) {
    classifyLoss();
    lost_ = true;
  }
  if (!lost_) return {};
  if (held_ || transactions_ > 0) {
    markLost();
    return lostError();
  }
  if (!reopen()) {
    loss_ = Loss::Unreachable;
    markLost();
    return lostError();
  }
  return {};
}

Error Database::failed(Error error, const QString& serverCode) {
  if (error.connectionLost) return error;
  // The server's codes for a connection it ends or refuses (class 08; shut down, crashed,
  // starting up).
  const bool endedByServer =
      !isEmbedded() && (serverCode.startsWith(QLatin1String("08")) || serverCode == QLatin1String("57P01") ||
                        serverCode == QLatin1String("57P02") || serverCode == QLatin1String("57P03"));
  if (!lost_ && !endedByServer && !goneNow()) return error;
  if (!lost_) classifyLoss();
  markLost();
  return lostError();
}

Status Database::keepSessionSetting(const QString& sql) {
  if (Status s = ready(); !s) return s;
  const AnswerWait wait(*this);
  QSqlQuery q(db_);
  if (!q.exec(sql)) return failed(Error{q.lastError().text()});
  session_ << sql;
  return {};
}

}  // namespace tovak::db
