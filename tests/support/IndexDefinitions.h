#pragma once
#include <QStringList>

#include "db/Database.h"
#include "db/Query.h"

namespace tovak::test {

// Every index and key of a table with its definition, by name: what a job that sets indexes
// aside must leave as it found.
inline QStringList indexDefinitions(db::Database& db, const QString& table) {
  auto q = db.isEmbedded()
               ? db::exec(db,
                          QStringLiteral("SELECT name || ': ' || COALESCE(sql, '') FROM sqlite_master "
                                         "WHERE type = 'index' AND tbl_name = ? ORDER BY name"),
                          {table})
               : db::exec(db,
                          QStringLiteral("SELECT indexname || ': ' || indexdef FROM pg_indexes "
                                         "WHERE schemaname = current_schema() AND tablename = ? ORDER BY indexname"),
                          {table});
  QStringList out;
  while (q && q->next()) out << q->value(0).toString();
  return out;
}

}  // namespace tovak::test
