/*
 * Reads and writes the station character kept in the first row of its table, the one with the
 * lowest 序號. Loading and storing share one query, so both mean the same row.
 */
#include "app/StationCode.h"

#include "core/Serials.h"
#include "db/Query.h"

namespace tovak::app {
namespace {
const QString FirstRow = QStringLiteral("SELECT \"序號\", \"電腦編號\" FROM \"電腦編號\" ORDER BY \"序號\" LIMIT 1");
}

Result<QString> loadStationCode(db::Database& station) {
  auto q = db::exec(station, FirstRow);
  if (!q) return q.error();
  if (!q->next()) return QString();
  return q->value(1).toString();  // a missing value reads as empty
}

Status storeStationCode(db::Database& station, const QString& code) {
  if (!isValidStationCode(code)) return Error{StationCodeInvalid, QStringLiteral("訊息"), Icon::Stop};
  // The query's first column is 序號, so this value is the key for the update; an invalid one means
  // the table is empty.
  auto first = db::scalar(station, FirstRow);
  if (!first) return first.error();
  if (!first->isValid())
    return db::execute(station, QStringLiteral("INSERT INTO \"電腦編號\" (\"電腦編號\") VALUES (?)"), {code});
  return db::execute(station, QStringLiteral("UPDATE \"電腦編號\" SET \"電腦編號\" = ? WHERE \"序號\" = ?"),
                     {code, *first});
}

}  // namespace tovak::app
