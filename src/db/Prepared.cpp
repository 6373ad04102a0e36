#include "db/Prepared.h"
#include "db/Query.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

#include "db/NativeValues.h"
#include "db/SqliteHandle.h"
#include "db/TypedText.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace tovak::db {

bool nativeValue(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
      return true;
    default:
      return v.isNull();
  }
}

void bindNative(sqlite3_stmt* s, int i, const QVariant& v, std::vector<QByteArray>& texts) {
  // The value is read in place by its type: posting binds some eighty values a bet.
  const int type = v.typeId();
  const void* data = v.constData();
  if (v.isNull() || (type == QMetaType::QString && static_cast<const QString*>(data)->isNull())) {
    sqlite3_bind_null(s, i);
    return;
  }
  switch (type) {
    case QMetaType::QString: {
      const QByteArray& t = texts.emplace_back(static_cast<const QString*>(data)->toUtf8());
      sqlite3_bind_text(s, i, t.constData(), static_cast<int>(t.size()), SQLITE_STATIC);
      break;
    }
    case QMetaType::Double:
      sqlite3_bind_double(s, i, *static_cast<const double*>(data));
      break;
    case QMetaType::Float:
      sqlite3_bind_double(s, i, v.toDouble());
      break;
    case QMetaType::Bool:
      sqlite3_bind_int64(s, i, *static_cast<const bool*>(data) ? 1 : 0);
      break;
    case QMetaType::Int:
      sqlite3_bind_int64(s, i, *static_cast<const int*>(data));
      break;
    default:
      sqlite3_bind_int64(s, i, v.toLongLong());
  }
}

QVariant nativeColumn(sqlite3_stmt* s, int i) {
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(s, i));
    case SQLITE_NULL:
      return QVariant(QMetaType(QMetaType::QString));
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
    default:
      return nativeText(s, i);
  }
}

QString nativeText(sqlite3_stmt* s, int i) {
  return QString(static_cast<const QChar*>(sqlite3_column_text16(s, i)), sqlite3_column_bytes16(s, i) / 2);
}

namespace {

// Kept texts are few, fixed and long: their length and some characters spread over them tell
// them apart for the table (a match still compares the whole text). Hashing every character
// of every text at every run showed in posting's profile.
struct TextHash {
  size_t operator()(const QString& text) const noexcept {
    size_t h = static_cast<size_t>(text.size());
    const qsizetype step = std::max<qsizetype>(1, text.size() / 32);
    for (qsizetype i = 0; i < text.size(); i += step) h = h * 31 + text[i].unicode();
    return h;
  }
};

// A kept statement and its columns as the driver described them on its first run with rows.
struct Kept {
  std::unique_ptr<QSqlQuery> query;
  std::optional<QSqlRecord> shape;
};
using Statements = std::unordered_map<QString, Kept, TextHash>;

// A kept statement on SQLite's own handle, and its columns as Qt would describe them.
struct NativeKept {
  sqlite3_stmt* stmt = nullptr;
  QSqlRecord shape;
  NativeKept() = default;
  NativeKept(NativeKept&& o) noexcept : stmt(std::exchange(o.stmt, nullptr)), shape(o.shape) {}
  NativeKept& operator=(NativeKept&&) = delete;
  ~NativeKept() { sqlite3_finalize(stmt); }
};

// The kept statements of one connection: those run through Qt, those run on SQLite's handle,
// and those prepared under a name of ours for statements sent several at once.
struct ConnectionStatements {
  Statements run;
  std::unordered_map<QString, NativeKept, TextHash> native;
  std::unordered_map<QString, QString> named;  // sql -> name
};

// The kept statements of every open connection. A connection is used by one thread at a time;
// the lock guards only the table of connections.
struct Connections {
  std::mutex lock;
  std::unordered_map<const Database*, ConnectionStatements> byConnection;
};
Connections& kept() {
  static Connections k;
  return k;
}

ConnectionStatements& statementsOf(const Database& db) {
  Connections& k = kept();
  const std::lock_guard<std::mutex> hold(k.lock);
  return k.byConnection[&db];
}

Result<Kept*> prepared(Database& db, const QString& sql) {
  Statements& statements = statementsOf(db).run;
  if (auto found = statements.find(sql); found != statements.end()) return &found->second;
  auto q = std::make_unique<QSqlQuery>(db.handle());
  q->setForwardOnly(true);
  if (!q->prepare(sql)) return databaseError(errorText(q->lastError()));
  return &statements.emplace(sql, Kept{std::move(q), std::nullopt}).first->second;
}

// The column type Qt's driver gives a declared type.
QMetaType declaredType(const char* declared) {
  const QString t = QString::fromUtf8(declared).toLower();
  if (t == QLatin1String("integer") || t == QLatin1String("int")) return QMetaType(QMetaType::Int);
  if (t == QLatin1String("double") || t == QLatin1String("float") || t == QLatin1String("real") ||
      t.startsWith(QLatin1String("numeric")))
    return QMetaType(QMetaType::Double);
  if (t == QLatin1String("blob")) return QMetaType(QMetaType::QByteArray);
  if (t == QLatin1String("boolean") || t == QLatin1String("bool")) return QMetaType(QMetaType::Bool);
  return QMetaType(QMetaType::QString);
}

Result<NativeKept*> preparedNative(Database& db, sqlite3* h, const QString& sql) {
  auto& statements = statementsOf(db).native;
  if (auto found = statements.find(sql); found != statements.end()) return &found->second;
  NativeKept k;
  if (sqlite3_prepare16_v3(h, sql.utf16(), static_cast<int>(sql.size() * 2), SQLITE_PREPARE_PERSISTENT, &k.stmt,
                           nullptr) != SQLITE_OK)
    return databaseError(sqliteErrorText(h, sqlite3_extended_errcode(h)));
  for (int i = 0; i < sqlite3_column_count(k.stmt); ++i) {
    const QString name = QString(static_cast<const QChar*>(sqlite3_column_name16(k.stmt, i))).remove(QLatin1Char('"'));
    const char* declared = sqlite3_column_decltype(k.stmt, i);
    k.shape.append(QSqlField(name, declared ? declaredType(declared) : QMetaType()));
  }
  return &statements.emplace(sql, std::move(k)).first->second;
}

// The rows of a run as bare values, and the columns as the driver describes them (none when
// no row was read).
struct Ran {
  std::vector<QVariantList> rows;
  const QSqlRecord* shape = nullptr;
};

// A run on SQLite's handle: Qt would format a name for every value it binds and describe the
// columns afresh for every row.
Result<Ran> runNative(Database& db, sqlite3* h, const QString& sql, const QVariantList& values, int maxRows) {
  auto p = preparedNative(db, h, sql);
  if (!p) return p.error();
  sqlite3_stmt* s = (*p)->stmt;
  std::vector<QByteArray> texts;
  texts.reserve(static_cast<size_t>(values.size()));
  for (int i = 0; i < values.size(); ++i) bindNative(s, i + 1, values[i], texts);
  // The texts bound go with this run.
  auto done = [s] {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  };
  Ran ran{{}, &(*p)->shape};
  const int columns = sqlite3_column_count(s);
  // The first step runs the statement, whether or not its rows are wanted.
  int rc = sqlite3_step(s);
  while (rc == SQLITE_ROW && (maxRows < 0 || static_cast<int>(ran.rows.size()) < maxRows)) {
    QVariantList& r = ran.rows.emplace_back();
    r.reserve(columns);
    for (int i = 0; i < columns; ++i) r.append(nativeColumn(s, i));
    if (static_cast<int>(ran.rows.size()) == maxRows) break;
    rc = sqlite3_step(s);
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    const QString reason = sqliteErrorText(h, sqlite3_extended_errcode(h));
    done();
    return databaseError(reason);
  }
  done();
  return ran;
}

Result<Ran> runOnce(Database& db, const QString& sql, const QVariantList& values, int maxRows) {
  const AnswerWait wait(db);
  if (sqlite3* h = sqliteHandle(db); h && std::all_of(values.begin(), values.end(), nativeValue))
    return runNative(db, h, sql, values, maxRows);
  auto p = prepared(db, sql);
  if (!p) return p.error();
  QSqlQuery& q = *(*p)->query;
  for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
  if (!q.exec()) {
    const Error e = queryError(db, q);
    q.finish();
    return e;
  }
  Ran ran;
  // The driver describes the columns afresh on every record(); the statement's columns stay
  // the same from run to run.
  std::optional<QSqlRecord>& shape = (*p)->shape;
  while ((maxRows < 0 || static_cast<int>(ran.rows.size()) < maxRows) && q.next()) {
    if (!shape) shape = q.record();
    QVariantList& r = ran.rows.emplace_back();
    r.reserve(shape->count());
    for (int i = 0; i < shape->count(); ++i) r.append(q.value(i));
  }
  if (shape) ran.shape = &*shape;
  q.finish();
  return ran;
}

// ready: whether the connection is checked first (not when the caller just did).
Result<Ran> run(Database& db, const QString& sql, const QVariantList& values, int maxRows, bool ready = true) {
  if (Status s = checkBoundTexts(values); !s) return s.error();
  if (ready)
    if (Status s = db.ready(); !s) return s.error();
  auto ran = runOnce(db, sql, values, maxRows);
  if (!ran) return db.failed(ran.error());
  return ran;
}

}  // namespace

Result<std::vector<QVariantList>> runPreparedValues(Database& db, const QString& sql, const QVariantList& values,
                                                    int maxRows) {
  auto ran = run(db, sql, values, maxRows);
  if (!ran) return ran.error();
  return std::move(ran->rows);
}

Result<std::vector<QSqlRecord>> runPrepared(Database& db, const QString& sql, const QVariantList& values, int maxRows) {
  auto ran = run(db, sql, values, maxRows);
  if (!ran) return ran.error();
  std::vector<QSqlRecord> rows;
  rows.reserve(ran->rows.size());
  for (const QVariantList& row : ran->rows) {
    QSqlRecord& r = rows.emplace_back(*ran->shape);
    for (int i = 0; i < r.count(); ++i) r.setValue(i, row[i]);
  }
  return rows;
}

Status executePrepared(Database& db, const QString& sql, const QVariantList& values) {
  return run(db, sql, values, 0).status();
}

Status executePreparedWhenReady(Database& db, const QString& sql, const QVariantList& values) {
  return run(db, sql, values, 0, false).status();
}

Result<QVariant> scalarPrepared(Database& db, const QString& sql, const QVariantList& values) {
  auto ran = run(db, sql, values, 1);
  if (!ran) return ran.error();
  if (ran->rows.empty()) return QVariant();
  return ran->rows.front().value(0);
}

Result<QString> keptStatementCall(Database& db, const QString& sql) {
  if (db.isEmbedded()) return sql;
  if (Status s = db.ready(); !s) return s.error();
  auto& named = statementsOf(db).named;
  if (auto found = named.find(sql); found != named.end()) return QStringLiteral("EXECUTE ") + found->second;
  const QString name = QStringLiteral("tovak_kept_%1").arg(named.size() + 1);
  const AnswerWait wait(db);
  QSqlQuery q(db.handle());
  if (!q.exec(QStringLiteral("PREPARE %1 AS %2").arg(name, sql))) return queryError(db, q);
  named.emplace(sql, name);
  return QStringLiteral("EXECUTE ") + name;
}

void releasePrepared(const Database& db) {
  ConnectionStatements gone;
  {
    Connections& k = kept();
    const std::lock_guard<std::mutex> hold(k.lock);
    auto found = k.byConnection.find(&db);
    if (found == k.byConnection.end()) return;
    gone = std::move(found->second);
    k.byConnection.erase(found);
  }
}

}  // namespace tovak::db
