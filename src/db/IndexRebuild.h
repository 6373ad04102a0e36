#pragma once
#include <QString>

#include <vector>

#include "core/Result.h"

namespace tovak::db {

class Database;
struct IndexDef;

// A job that rewrites or removes most rows of a table spends most of its time on the entries
// of its plain indexes: inside the job's transaction they are dropped, and made again from the
// schema's own definitions before the commit, which costs less than keeping them up to date
// row by row. Keys (the primary key, unique keys) always stay. On the server a dropped index
// holds the table against every other station until the commit.
class IndexesSetAside {
 public:
  // Drops the table's plain indexes that the book holds.
  static Result<IndexesSetAside> drop(Database& db, const QString& table);
  // Makes the dropped indexes again, each once.
  Status restore(Database& db);

 private:
  std::vector<const IndexDef*> dropped_;
};

}  // namespace tovak::db
