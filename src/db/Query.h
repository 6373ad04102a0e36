#pragma once
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::db {

// Prepares sql on db, binds every value in order, runs it. The error carries the
// database's text with the caption "錯誤".
Result<QSqlQuery> exec(Database& db, const QString& sql, const QVariantList& values = {});
Status execute(Database& db, const QString& sql, const QVariantList& values = {});
// First column of the first row, or an invalid QVariant when there is no row.
Result<QVariant> scalar(Database& db, const QString& sql, const QVariantList& values = {});

// Begins in its constructor; rolls back in its destructor unless commit() succeeded.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool started() const { return started_; }
  // The failure to start, to return before any write: Error when not started.
  Status startStatus() const;
  Status commit();

 private:
  Database& db_;
  bool started_ = false;
  bool done_ = false;
};

}  // namespace tovak::db
