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

// A failure of the connection itself is told in words, as for every other statement.
class Reported final : public BulkStatement {
 public:
  Reported(Database& db, std::unique_ptr<BulkStatement> s) : db_(db), s_(std::move(s)) {}
  void bindNumber(int i, const std::optional<double>& v) override { s_->bindNumber(i, v); }
  void bindInteger(int i, qint64 v) override { s_->bindInteger(i, v); }
  void bindText(int i, const QString& v) override { s_->bindText(i, v); }
  Status run() override {
    const AnswerWait wait(db_);
    if (Status s = s_->run(); !s) return db_.failed(s.error());
    return {};
  }

 private:
  Database& db_;
  std::unique_ptr<BulkStatement> s_;
};

template <typename S, typename Handle>
Result<std::unique_ptr<BulkStatement>> prepared(Database& db, Handle& h, const QString& sql) {
  auto s = std::make_unique<S>(h);
  if (!s->prepare(sql)) return db.failed(Error{s->error()});
  return std::unique_ptr<BulkStatement>(std::make_unique<Reported>(db, std::move(s)));
}

}  // namespace

Result<std::unique_ptr<BulkStatement>> BulkStatement::prepare(Database& db, const QString& sql) {
  if (Status s = db.ready(); !s) return s.error();
  if (sqlite3* h = sqliteHandle(db)) return prepared<SqliteStatement>(db, h, sql);
  return prepared<QtStatement>(db, db, sql);
}

}  // namespace tovak::db
