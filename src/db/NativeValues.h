#pragma once
// Values between Qt and SQLite's own handle, as Qt's driver would pass them.
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace tovak::db {

// Values SQLite's handle takes as Qt's driver would bind them: text, numbers, yes/no, null.
bool nativeValue(const QVariant& v);
// Binds v as Qt's driver would. A text goes in as UTF-8, the file's encoding, kept in texts
// until the run ends: SQLite would copy its UTF-16 and then convert it.
void bindNative(sqlite3_stmt* s, int i, const QVariant& v, std::vector<QByteArray>& texts);
// A column's value as Qt's driver reads it.
QVariant nativeColumn(sqlite3_stmt* s, int i);
// A text column's value as nativeColumn reads it.
QString nativeText(sqlite3_stmt* s, int i);

}  // namespace tovak::db
