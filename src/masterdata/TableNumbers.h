#pragma once
#include <QString>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::masterdata {

// One station at a time numbers a new rate table or set of the key (a table, or a table and
// its game), until its transaction ends: on the server a lock; on the embedded profile the
// transaction holds the book's write lock already.
Status lockTableNumbers(db::Database& main, const QString& key);

// What a station is told when the number it showed for a new table was taken by another
// station meanwhile, and its table went in under the next free one.
QString renumberedTableMessage(const QString& table, const QString& shown, const QString& stored);

}  // namespace tovak::masterdata
