#pragma once
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::db {

// A statement without rows run once for each of many rows, its values bound by position (from
// 0, in the order of its "?"). On SQLite it runs on the connection's own handle, inside any
// transaction the connection holds: Qt formats a name for every positional value it binds,
// which costs more than SQLite takes to run the statement. On the server it runs through Qt.
// Values are stored as Qt would store them: a null text or number is NULL, "" stays "".
class BulkStatement {
 public:
  static Result<std::unique_ptr<BulkStatement>> prepare(Database& db, const QString& sql);
  // An update of many rows of `table` by `key`: values bound are the columns in order, then
  // the key. On SQLite one UPDATE per row; on the server the rows are gathered and sent a few
  // hundred at a time as one UPDATE from a VALUES list (a round trip per row costs more than
  // the server takes to write it). finish() sends what is gathered; call it before reading.
  // keyType: the server type the key's bound value is read as (a text "tid" for a row's ctid).
  static Result<std::unique_ptr<BulkStatement>> prepareUpdate(Database& db, const QString& table,
                                                              const QStringList& columns, const QString& key,
                                                              const QString& keyType = QString());
  virtual ~BulkStatement() = default;

  virtual void bindNumber(int i, const std::optional<double>& value) = 0;
  virtual void bindInteger(int i, qint64 value) = 0;
  void bindText(int i, const QString& value);
  // Runs with the values bound; they stay bound for the next run. A bound text holding a
  // control character is refused in words, as every bound text is (checkBoundTexts).
  Status run();
  // Sends rows still gathered (updates on the server); nothing to do elsewhere.
  virtual Status finish() { return {}; }
  // Rows the runs sent so far changed.
  virtual qint64 changedRows() const = 0;

 protected:
  virtual void bindTextValue(int i, const QString& value) = 0;
  virtual Status runBound() = 0;

 private:
  std::vector<Status> textChecks_;  // by place: the check of the text bound there
};

}  // namespace tovak::db
