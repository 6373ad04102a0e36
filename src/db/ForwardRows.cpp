#include "db/ForwardRows.h"

#include <QSqlError>

#include <algorithm>
#include <utility>
#include <vector>

#include "db/NativeValues.h"
#include "db/Query.h"
#include "db/SqliteHandle.h"
#include "db/TypedText.h"

namespace tovak::db {

Result<ForwardRows> ForwardRows::open(Database& db, const QString& sql, const QVariantList& values) {
  sqlite3* h = sqliteHandle(db);
  if (!h || !std::all_of(values.begin(), values.end(), nativeValue)) {
    auto q = execForwardOnly(db, sql, values);
    if (!q) return q.error();
    ForwardRows rows(db);
    rows.query_.emplace(std::move(*q));
    return rows;
  }
  if (Status s = checkBoundTexts(values); !s) return s.error();
  if (Status s = db.ready(); !s) return s.error();
  ForwardRows rows(db);
  if (sqlite3_prepare16_v2(h, sql.utf16(), static_cast<int>(sql.size() * 2), &rows.stmt_, nullptr) != SQLITE_OK)
    return db.failed(databaseError(sqliteErrorText(h, sqlite3_extended_errcode(h))));
  // The texts bound stay with the rows: SQLite reads them where they are.
  rows.texts_.reserve(static_cast<size_t>(values.size()));
  for (int i = 0; i < values.size(); ++i) bindNative(rows.stmt_, i + 1, values[i], rows.texts_);
  return rows;
}

ForwardRows::ForwardRows(ForwardRows&& o) noexcept
    : db_(o.db_),
      stmt_(std::exchange(o.stmt_, nullptr)),
      texts_(std::move(o.texts_)),
      query_(std::move(o.query_)),
      failure_(std::move(o.failure_)) {}

ForwardRows::~ForwardRows() { sqlite3_finalize(stmt_); }

bool ForwardRows::next() {
  if (query_) {
    if (query_->next()) return true;
    if (query_->lastError().isValid()) failure_ = queryError(*db_, *query_);
    return false;
  }
  if (!stmt_) return false;
  const AnswerWait wait(*db_);
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    sqlite3* h = sqlite3_db_handle(stmt_);
    failure_ = db_->failed(databaseError(sqliteErrorText(h, sqlite3_extended_errcode(h))));
  }
  sqlite3_finalize(std::exchange(stmt_, nullptr));
  return false;
}

QVariant ForwardRows::value(int i) const { return query_ ? query_->value(i) : nativeColumn(stmt_, i); }

bool ForwardRows::numberAt(int i, std::optional<double>& out) const {
  if (query_) return false;
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
      out = static_cast<double>(sqlite3_column_int64(stmt_, i));
      return true;
    case SQLITE_FLOAT:
      out = sqlite3_column_double(stmt_, i);
      return true;
    case SQLITE_NULL:
      out.reset();
      return true;
    default:
      return false;
  }
}

bool ForwardRows::textAt(int i, QString& out) const {
  if (query_) return false;
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_TEXT:
      out = nativeText(stmt_, i);
      return true;
    case SQLITE_NULL:
      out = QString();
      return true;
    default:
      return false;
  }
}

}  // namespace tovak::db
