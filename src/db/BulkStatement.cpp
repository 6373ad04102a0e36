#include "db/BulkStatement.h"

#include <QSqlError>
#include <QSqlQuery>

#include "db/SqliteHandle.h"

namespace tovak::db {
namespace {

class QtStatement final : public BulkStatement {
 public:
  explicit QtStatement(Database& db) : q_(db.handle()) {}
  bool prepare(const QString& sql) { return q_.prepare(sql); }
  QString error() const { return errorText(q_.lastError()); }

  void bindNumber(int i, const std::optional<double>& v) override {
    q_.bindValue(i, v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double)));
  }
  void bindInteger(int i, qint64 v) override { q_.bindValue(i, v); }
  void bindText(int i, const QString& v) override { q_.bindValue(i, v); }
  Status run() override {
    if (!q_.exec()) return Error{errorText(q_.lastError())};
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
  QString error() const { return sqliteErrorText(db_, sqlite3_extended_errcode(db_)); }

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

template <typename S, typename Handle>
Result<std::unique_ptr<BulkStatement>> prepared(Handle& h, const QString& sql) {
  auto s = std::make_unique<S>(h);
  if (!s->prepare(sql)) return Error{s->error()};
  return std::unique_ptr<BulkStatement>(std::move(s));
}

}  // namespace

Result<std::unique_ptr<BulkStatement>> BulkStatement::prepare(Database& db, const QString& sql) {
  if (sqlite3* h = sqliteHandle(db)) return prepared<SqliteStatement>(h, sql);
  return prepared<QtStatement>(db, sql);
}

}  // namespace tovak::db
