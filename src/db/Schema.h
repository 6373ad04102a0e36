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

// Whether a database holding these tables is someone else's: it holds tables, none of the book's.
bool isForeignDatabase(const QStringList& tables);
// Refuses, before anything opens it for writing, an SQLite file that is not the book: a file
// whose pages are damaged (SQLite's quick check), or one of another program. A missing or
// empty file passes. Nothing in the file is changed.
Status checkBookFile(const QString& path);
// The same refusal for an open server database.
Status checkBookDatabase(Database& db);

QString createTableStatement(const Database& db, const TableDef& table);

}  // namespace tovak::db
