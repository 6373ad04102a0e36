#pragma once
// The SQLite connection under a Qt connection of the embedded profile, for the few loops where
// Qt's own work costs more than SQLite's. The driver loads the same system library we link.
#include <sqlite3.h>

#include <QSqlDriver>
#include <QString>

#include "db/Database.h"
#include "db/Query.h"

namespace tovak::db {

// Null when the connection is not SQLite or its driver gives no handle.
inline sqlite3* sqliteHandle(Database& db) { return db.isEmbedded() ? db.sqlite() : nullptr; }

// The connection's last failure as Qt words it, a busy database in our words.
inline QString sqliteErrorText(sqlite3* db, int code) {
  return errorText(QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(db)),
                             QSqlError::StatementError, QString::number(code)));
}

}  // namespace tovak::db
