#pragma once
#include <QStringList>

namespace tovak::test {

// Column names in order of a table of the reference layouts (tests/support/reference),
// database "main" or "station"; empty for a table it does not hold.
QStringList referenceColumns(const QString& database, const QString& table);
// The tables of a database in the reference layouts.
QStringList referenceTables(const QString& database);

}  // namespace tovak::test
