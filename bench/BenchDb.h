#pragma once
// A throwaway main database for a benchmark: a SQLite file in a temporary folder, or a schema of
// its own on the server named by TOVAK_TEST_PG (dropped when the object goes).
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <memory>

#include "db/Database.h"
#include "db/Query.h"
#include "db/Schema.h"

namespace tovak::bench {

struct BenchDb {
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<db::Database> db;
  QString schema;
  // TOVAK_BENCH_KEEP set: the file and the schema stay, for a look at the queries' plans.
  ~BenchDb() {
    if (db && !schema.isEmpty() && qEnvironmentVariableIsEmpty("TOVAK_BENCH_KEEP"))
      db::execute(*db, QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(schema));
  }
};

// Null when the database cannot be opened or given the schema (no server named, for one).
inline std::unique_ptr<BenchDb> openBenchDb(bool server) {
  auto b = std::make_unique<BenchDb>();
  if (!server) {
    b->dir = std::make_unique<QTemporaryDir>();
    if (!qEnvironmentVariableIsEmpty("TOVAK_BENCH_KEEP")) {
      b->dir->setAutoRemove(false);
      fprintf(stderr, "kept: %s\n", qPrintable(b->dir->path()));
    }
    auto opened = db::Database::openSqlite(b->dir->filePath(QStringLiteral("TOVAK.db")), true);
    if (!opened) return nullptr;
    b->db = std::move(*opened);
  } else {
    if (qEnvironmentVariable("TOVAK_TEST_PG").isEmpty()) return nullptr;
    auto opened = db::Database::openPostgres(qEnvironmentVariable("TOVAK_TEST_PG"), QString());
    if (!opened) return nullptr;
    b->db = std::move(*opened);
    b->schema = QStringLiteral("b_") + QUuid::createUuid().toString(QUuid::Id128);
    if (!db::execute(*b->db, QStringLiteral("CREATE SCHEMA \"%1\"").arg(b->schema))) return nullptr;
    if (!db::execute(*b->db, QStringLiteral("SET search_path TO \"%1\"").arg(b->schema))) return nullptr;
    if (!qEnvironmentVariableIsEmpty("TOVAK_BENCH_KEEP")) fprintf(stderr, "kept: schema %s\n", qPrintable(b->schema));
  }
  if (!db::prepareMainDatabase(*b->db)) return nullptr;
  return b;
}

// The program's SQLite database, filled on first use and shared by its benchmarks.
template <void (*Fill)(db::Database&)>
BenchDb& sharedBenchDb() {
  static std::unique_ptr<BenchDb> b = [] {
    auto opened = openBenchDb(false);
    if (opened) Fill(*opened->db);
    return opened;
  }();
  return *b;
}

}  // namespace tovak::bench
