#pragma once
#include <QStringList>

#include "core/Result.h"
#include "db/Database.h"
#include "db/SchemaCatalog.h"

namespace tovak::db {

QStringList tableNames(Database& db);
// Column names of a table in their stored order (empty when the table is missing).
QStringList columnNames(Database& db, const QString& table);

// Creates every catalogue table the database lacks; a database that had no table at all
// also gets its starting rows. One transaction; tables already there are not touched.
Status prepareMainDatabase(Database& db);
Status prepareStationDatabase(Database& db);

QString createTableStatement(const Database& db, const TableDef& table);

}  // namespace tovak::db
