#pragma once
#include <QString>

#include <vector>

namespace tovak::db {

class Database;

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
  // On the server, how full (percent) inserts leave a page, 0 for full: the room left lets an
  // update that changes no indexed column keep the row on its page without new index entries.
  int serverFillFactor = 0;
  QString qname() const { return QString::fromUtf8(name); }
  const ColumnDef* column(const QString& name) const;
};

// A plain (non-unique) index that a frequent query reads through.
struct IndexDef {
  const char* name;
  const char* table;
  std::vector<const char*> columns;
  bool expressions = false;  // columns are SQL expressions, written as they stand
  // Columns the queries compare by code point (`Dialect::byCodePoint`): on the server the
  // index keeps them in that collation, else it cannot serve their ranges and orders.
  std::vector<const char*> codePoint = {};
  bool serverOnly = false;  // SQLite's own order is code point order: another index serves it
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
// Indexes an older book may hold that one of mainIndexes() replaces.
const std::vector<const char*>& replacedIndexes();
// The statement that makes the index on the profile.
QString createIndexStatement(const Database& db, const IndexDef& index);
// The partial unique keys of the main database's tables.
const std::vector<PartialKeyDef>& mainPartialKeys();
QString createPartialKeyStatement(const PartialKeyDef& key);
const TableDef* findTable(const std::vector<TableDef>& tables, const QString& name);

}  // namespace tovak::db
