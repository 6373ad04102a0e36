#pragma once
#include <QString>

#include <vector>

namespace tovak::db {

enum class ColumnType { AutoKey, Text, Memo, Int16, Int32, Double, Bool };

struct ColumnDef {
  enum Flag { PrimaryKey = 1, Unique = 2, NotNull = 4 };
  const char* name;
  ColumnType type;
  int length;                // Text only
  const char* defaultValue;  // SQL literal, nullptr for none; booleans as 0/1
  int flags;
  QString qname() const { return QString::fromUtf8(name); }
};

struct TableDef {
  const char* name;
  std::vector<ColumnDef> columns;
  std::vector<const char*> uniqueKey;  // a table-level unique key, when any
  QString qname() const { return QString::fromUtf8(name); }
  const ColumnDef* column(const QString& name) const;
};

// A plain (non-unique) index that a frequent query reads through.
struct IndexDef {
  const char* name;
  const char* table;
  std::vector<const char*> columns;
  bool expressions = false;  // columns are SQL expressions, written as they stand
};

// A unique key over the rows of a table where a condition holds.
struct PartialKeyDef {
  const char* name;
  const char* table;
  std::vector<const char*> columns;
  const char* where;  // SQL condition on the row
};

// Every table of the main database, columns in the order readers by position rely on.
const std::vector<TableDef>& mainTables();
// The station database (always SQLite).
const std::vector<TableDef>& stationTables();
// The indexes of the main database's tables.
const std::vector<IndexDef>& mainIndexes();
// The partial unique keys of the main database's tables.
const std::vector<PartialKeyDef>& mainPartialKeys();
QString createPartialKeyStatement(const PartialKeyDef& key);
const TableDef* findTable(const std::vector<TableDef>& tables, const QString& name);

}  // namespace tovak::db
