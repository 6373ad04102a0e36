#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::db {

// One stored row as a station read it and as it would now store it, column by column; no key
// columns for a table of one row.
struct RowChange {
  QStringList keyColumns;
  QVariantList keyValues;
  QStringList columns;
  QVariantList read;    // as the station read them
  QVariantList wanted;  // as it would store them
  // The columns hold one value (a draw's numbers, an hour and its minute): changed in one
  // column, all are written, and another station's change to any of them skips the whole.
  bool oneValue = false;
};

// Whether two values of one column are the same: null reads as 0 beside a number and as ""
// beside a text, as the screens show them.
bool sameStoredValue(const QVariant& a, const QVariant& b);

// Inside the caller's transaction: whether the row is still there and every column the station
// changed holds what it read (or already what it wants), so that storeChangedColumns would
// write it. Rows that are stored together are checked first and then written, or none is.
Result<bool> unchangedElsewhere(Database& db, const QString& table, const RowChange& change);

// Inside the caller's transaction: writes only the columns the station changed. When another
// station changed one of those columns since it was read (or removed the row), nothing is
// written and the answer is false, so that no change of the other station is undone in silence.
Result<bool> storeChangedColumns(Database& db, const QString& table, const RowChange& change);

// As storeChangedColumns, each column on its own: a value another station changed since it was
// read is left as that station stored it, and the answer names it (names run with the
// columns). With no key columns the table has one row.
Result<QStringList> storeChangedValues(Database& db, const QString& table, const RowChange& change,
                                       const QStringList& names);

// The message that names the rows a store skipped because another station changed them;
// what names the kind of row ("客戶", "折數", "規則").
QString skippedRowsMessage(const QString& what, const QStringList& skipped);

}  // namespace tovak::db
