#pragma once
#include <QByteArray>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"

struct sqlite3_stmt;
struct pg_result;

namespace tovak::db {

// Rows read once from first to last, each value as Qt's driver gives it. On SQLite they come
// straight from its handle: Qt copies every row into a cache of its own before it hands out a
// value, which a read of a whole draw's bets feels. On the server they come through Qt, one
// row at a time, and numberAt and textAt read a cell from the row the server sent.
class ForwardRows {
 public:
  static Result<ForwardRows> open(Database& db, const QString& sql, const QVariantList& values);
  ForwardRows(ForwardRows&& o) noexcept;
  ForwardRows& operator=(ForwardRows&&) = delete;
  ForwardRows(const ForwardRows&) = delete;
  ForwardRows& operator=(const ForwardRows&) = delete;
  ~ForwardRows();

  // The next row; false after the last one, or at a failure (failure() says which).
  bool next();
  QVariant value(int i) const;
  // A cell read straight from the row when it holds a number (out: the value as
  // value(i).toDouble() gives it) or null (out: none); false otherwise: read value(i) then.
  // A whole draw's bets are read this way without a QVariant per cell.
  bool numberAt(int i, std::optional<double>& out) const;
  // The same for a text cell (out: value(i).toString(); a null one gives the null text).
  bool textAt(int i, QString& out) const;
  // The failure that ended the rows before the last one.
  const std::optional<Error>& failure() const { return failure_; }

 private:
  explicit ForwardRows(Database& db) : db_(&db) {}
  Database* db_;
  sqlite3_stmt* stmt_ = nullptr;
  std::vector<QByteArray> texts_;
  std::optional<QSqlQuery> query_;
  pg_result* serverRow_ = nullptr;  // the server's current row, when Qt's driver shows it
  int serverRowAt_ = 0;
  std::optional<Error> failure_;
};

}  // namespace tovak::db
