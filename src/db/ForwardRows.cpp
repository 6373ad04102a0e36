#include "db/ForwardRows.h"

#include <QSqlError>
#include <QSqlResult>

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "db/NativeValues.h"
#include "db/Query.h"
#include "db/SqliteHandle.h"
#include "db/TypedText.h"

namespace tovak::db {
namespace {
// The server's type numbers of the cells read straight (pg_type.h is the server's own header).
constexpr Oid Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Float4 = 700, Float8 = 701, Bpchar = 1042, Varchar = 1043,
              Numeric = 1700;

// The result Qt's driver holds for its current row, or null when the handle is not one.
pg_result* serverResult(const QSqlQuery& q) {
  const QSqlResult* r = q.result();
  if (!r) return nullptr;
  const QVariant v = r->handle();
  if (!v.isValid() || (qstrcmp(v.typeName(), "pg_result*") != 0 && qstrcmp(v.typeName(), "PGresult*") != 0))
    return nullptr;
  return *static_cast<pg_result* const*>(v.constData());
}

// A number as the server writes it, read as Qt's driver reads it: integers as integers, the
// rest as the nearest double. False for what it would not read as a number.
bool serverNumber(const char* text, int length, Oid type, double& out) {
  const char* end = text + length;
  if (type == Int2 || type == Int4 || type == Int8) {
    long long n = 0;
    const auto [at, ec] = std::from_chars(text, end, n);
    if (ec != std::errc() || at != end) return false;
    out = static_cast<double>(n);
    return true;
  }
  const auto [at, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && at == end;
}
}  // namespace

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
      serverRow_(std::exchange(o.serverRow_, nullptr)),
      serverRowAt_(o.serverRowAt_),
      failure_(std::move(o.failure_)) {}

ForwardRows::~ForwardRows() { sqlite3_finalize(stmt_); }

bool ForwardRows::next() {
  if (query_) {
    serverRow_ = nullptr;
    if (query_->next()) {
      // One row a result while Qt reads forward only; the whole result otherwise.
      serverRow_ = db_->isEmbedded() ? nullptr : serverResult(*query_);
      serverRowAt_ = query_->isForwardOnly() ? 0 : query_->at();
      return true;
    }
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
  if (query_) {
    if (!serverRow_ || i < 0 || i >= PQnfields(serverRow_)) return false;
    if (PQgetisnull(serverRow_, serverRowAt_, i)) {
      out.reset();
      return true;
    }
    const Oid type = PQftype(serverRow_, i);
    if (type != Int2 && type != Int4 && type != Int8 && type != Float4 && type != Float8 && type != Numeric)
      return false;
    double n = 0;
    if (!serverNumber(PQgetvalue(serverRow_, serverRowAt_, i), PQgetlength(serverRow_, serverRowAt_, i), type, n))
      return false;
    out = n;
    return true;
  }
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
  if (query_) {
    if (!serverRow_ || i < 0 || i >= PQnfields(serverRow_)) return false;
    // A null of another type reads as that type's text ("0" for a number).
    const Oid type = PQftype(serverRow_, i);
    if (type != Text && type != Varchar && type != Bpchar) return false;
    if (PQgetisnull(serverRow_, serverRowAt_, i)) {
      out = QString();
      return true;
    }
    out = QString::fromUtf8(PQgetvalue(serverRow_, serverRowAt_, i), PQgetlength(serverRow_, serverRowAt_, i));
    return true;
  }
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
