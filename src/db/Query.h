#pragma once
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::db {

// Prepares sql on db, binds every value in order, runs it. The error carries the
// database's text with the caption "錯誤".
Result<QSqlQuery> exec(Database& db, const QString& sql, const QVariantList& values = {});
// As exec, for rows read once from first to last: the driver keeps no copy of the rows read.
Result<QSqlQuery> execForwardOnly(Database& db, const QString& sql, const QVariantList& values = {});
Status execute(Database& db, const QString& sql, const QVariantList& values = {});
// First column of the first row, or an invalid QVariant when there is no row.
Result<QVariant> scalar(Database& db, const QString& sql, const QVariantList& values = {});

// The refusal shown when another station holds the database.
inline const QString StationBusy = QStringLiteral("另一個工作站正在寫入資料,請稍後再試");
// The refusal shown when a short command's statement ran past its bound.
inline const QString StatementTooLong =
    QStringLiteral("資料庫伺服器未能在時限內完成這次的動作,已取消,沒有儲存任何資料。請稍後再試。");
// The database's text of a failure, or the words above when the failure is a busy database.
QString errorText(const QSqlError& e);
// A failure of the database as the operator meets it: the words above come in an error box
// with its icon, as every other error does.
Error databaseError(const QString& text);
// The failure of a query run on db's connection: in words when the connection is gone.
Error queryError(Database& db, const QSqlQuery& q);

// Begins in its constructor, holding the write lock on SQLite (a second station waits at
// its begin, not at its first write, where SQLite could only refuse); rolls back in its
// destructor unless commit() succeeded.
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
  // A command's own refusal for a failed start, unless another station holds the write lock
  // or the database cannot be reached: then the words that say so.
  Error startRefusal(const QString& message) const;
  Status commit();
  // The rows of the last of the statements begun with.
  const std::vector<QSqlRecord>& lastRows() const { return lastRows_; }

 private:
  bool begin();
  void settle();
  Status finish();
  void release();
  Database& db_;
  bool started_ = false;
  bool done_ = false;
  bool counted_ = false;       // among the connection's open transactions
  std::optional<Error> lost_;  // the start met a lost connection
  QString failure_;            // why the start failed, when the connection's last error does not say
  QString failureCode_;
  std::vector<QSqlRecord> lastRows_;
};

}  // namespace tovak::db
