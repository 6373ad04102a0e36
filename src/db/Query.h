#pragma once
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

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
  // Begins and runs statements, fixed texts without values, in order before anything else;
  // on the server they go with the begin in one round trip, each run once the one before it
  // is done (a lock one takes holds for the next). When one fails no transaction stays open.
  Transaction(Database& db, const QStringList& statements);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool started() const { return started_; }
  // The failure to start, to return before any write: Error when not started.
  Status startStatus() const;
  Status commit();
  // The rows of the last of the statements begun with.
  const std::vector<QSqlRecord>& lastRows() const { return lastRows_; }

 private:
  Database& db_;
  bool started_ = false;
  bool done_ = false;
  QString failure_;  // why the start failed, when the connection's last error does not say
  std::vector<QSqlRecord> lastRows_;
};

}  // namespace tovak::db
