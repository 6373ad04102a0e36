#include "db/IndexRebuild.h"

#include "db/Database.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/SchemaCatalog.h"
#include "db/SchemaUpgrade.h"

namespace tovak::db {
namespace {

// The server sorts an index in memory up to its bound and with a few helper processes: both are
// raised for the rest of the transaction, never lowered below the server's own settings.
Status raiseBuildBounds(Database& db) {
  return execute(db, QStringLiteral("SELECT set_config(s.name, w.least::text, true) FROM pg_settings s "
                                    "JOIN (VALUES ('maintenance_work_mem', 262144), "
                                    "('max_parallel_maintenance_workers', 4)) AS w(name, least) ON s.name = w.name "
                                    "WHERE s.setting::bigint < w.least"));
}

}  // namespace

Result<IndexesSetAside> IndexesSetAside::drop(Database& db, const QString& table) {
  IndexesSetAside out;
  for (const IndexDef& index : mainIndexes()) {
    const QString name = QString::fromUtf8(index.name);
    if (QString::fromUtf8(index.table) != table || !hasIndex(db, name)) continue;
    if (auto s = execute(db, QStringLiteral("DROP INDEX %1").arg(Dialect::quote(name))); !s) return s.error();
    out.dropped_.push_back(&index);
  }
  return out;
}

Status IndexesSetAside::restore(Database& db) {
  if (!dropped_.empty() && !db.isEmbedded())
    if (auto s = raiseBuildBounds(db); !s) return s;
  for (const IndexDef* index : dropped_)
    if (auto s = execute(db, createIndexStatement(db, *index)); !s) return s;
  dropped_.clear();
  return {};
}

}  // namespace tovak::db
