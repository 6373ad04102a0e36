#include "db/BulkStatement.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace tovak::db {
namespace {

class QtStatement final : public BulkStatement {
 public:
  explicit QtStatement(Database& db) : q_(db.handle()) {}
  bool prepare(const QString& sql) { return q_.prepare(sql); }
  QString error() const { return q_.lastError().text(); }

  void bindNumber(int i, const std::optional<double>& v) override {
    q_.bindValue(i, v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double)));
  }
  void bindInteger(int i, qint64 v) override { q_.bindValue(i, v); }
  void bindText(int i, const QString& v) override { q_.bindValue(i, v); }
  Status run() override {
    if (!q_.exec()) return Error{q_.lastError().text()};
    return {};
  }

 private:
  QSqlQuery q_;
};

class SqliteStatement final : public BulkStatement {
 public:
  explicit SqliteStatement(sqlite3* db) : db_(db) {}
  ~SqliteStatement() override { sqlite3_finalize(s_); }
  bool prepare(const QString& sql) {
    return sqlite3_prepare16_v3(db_, sql.utf16(), static_cast<int>(sql.size() * 2), SQLITE_PREPARE_PERSISTENT, &s_,
                                nullptr) == SQLITE_OK;
  }
  QString error() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }

  void bindNumber(int i, const std::optional<double>& v) override {
    if (v)
      sqlite3_bind_double(s_, i + 1, *v);
    else
      sqlite3_bind_null(s_, i + 1);
  }
  void bindInteger(int i, qint64 v) override { sqlite3_bind_int64(s_, i + 1, v); }
  void bindText(int i, const QString& v) override {
    if (v.isNull())
      sqlite3_bind_null(s_, i + 1);
    else
      sqlite3_bind_text16(s_, i + 1, v.utf16(), static_cast<int>(v.size() * 2), SQLITE_TRANSIENT);
  }
  Status run() override {
    const int rc = sqlite3_step(s_);
    sqlite3_reset(s_);
    if (rc != SQLITE_DONE) return Error{error()};
    return {};
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
};

// The SQLite handle under a Qt connection; null when the driver gives none.
sqlite3* sqliteHandle(Database& db) {
  const QVariant v = db.handle().driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(v.constData());
}

template <typename S, typename Handle>
Result<std::unique_ptr<BulkStatement>> prepared(Handle& h, const QString& sql) {
  auto s = std::make_unique<S>(h);
  if (!s->prepare(sql)) return Error{s->error()};
  return std::unique_ptr<BulkStatement>(std::move(s));
}

}  // namespace

Result<std::unique_ptr<BulkStatement>> BulkStatement::prepare(Database& db, const QString& sql) {
  if (db.isEmbedded())
    if (sqlite3* h = sqliteHandle(db)) return prepared<SqliteStatement>(h, sql);
  return prepared<QtStatement>(db, sql);
}

}  // namespace tovak::db
