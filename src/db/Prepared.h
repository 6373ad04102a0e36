#pragma once
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::db {

// For statements a hot path runs again and again: prepared once per connection and kept, so
// each run sends only its values (one round trip on a server instead of prepare, run and
// release). The rows (at most maxRows; -1: all) are read at once and the statement reset, so
// no open cursor holds a lock between runs. sql must come from a fixed set of texts: each
// distinct text stays prepared while the connection lives.
Result<std::vector<QSqlRecord>> runPrepared(Database& db, const QString& sql, const QVariantList& values,
                                            int maxRows = -1);
// runPrepared's rows as bare values in column order: a record copies a whole field to answer
// each value, which a reader of every bet's rows feels.
Result<std::vector<QVariantList>> runPreparedValues(Database& db, const QString& sql, const QVariantList& values,
                                                    int maxRows = -1);
Status executePrepared(Database& db, const QString& sql, const QVariantList& values);
// As executePrepared, for a statement run straight after db.ready() let it go (a transaction's
// begin): the connection is not checked twice for one statement.
Status executePreparedWhenReady(Database& db, const QString& sql, const QVariantList& values);
// First column of the first row, or an invalid QVariant when there is no row.
Result<QVariant> scalarPrepared(Database& db, const QString& sql, const QVariantList& values);

// The text that runs sql, a fixed text without values, among statements sent several at once:
// on the server the statement is prepared under a name of ours once per connection and run by
// it ("EXECUTE name"), so it is planned once; on SQLite sql itself.
Result<QString> keptStatementCall(Database& db, const QString& sql);

// Drops the statements kept for a connection; the connection calls it as it closes.
void releasePrepared(const Database& db);

}  // namespace tovak::db
