#include "db/SchemaUpgrade.h"

#include <QStringList>

#include "db/Dialect.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/SchemaCatalog.h"

namespace tovak::db {
namespace {

struct Step {
  const char* table;
  std::vector<const char*> addColumns;  // empty: create the whole table
};

// The embedded profile creates 特別號漲 first; the server profile last.
const std::vector<Step> kEmbeddedSteps{
    {"特別號漲", {}},
    {"賠倍率表", {"四星超碰", "四星超碰倍數"}},
    {"碰漲", {}},
    {"下注資料", {"碰漲備註"}},
    {"下注資料", {"下注時間"}},
    {"車漲", {"無效", "有效"}},
    {"降倍", {"無效", "有效"}},
    {"降倍", {"單顆降倍"}},
};
const std::vector<Step> kServerSteps{
    {"賠倍率表", {"四星超碰", "四星超碰倍數"}},
    {"碰漲", {}},
    {"下注資料", {"碰漲備註"}},
    {"下注資料", {"下注時間"}},
    {"車漲", {"無效", "有效"}},
    {"降倍", {"無效", "有效"}},
    {"降倍", {"單顆降倍"}},
    {"特別號漲", {}},
};

bool runStep(Database& db, const Step& step) {
  const TableDef* table = findTable(mainTables(), QString::fromUtf8(step.table));
  if (!table) return false;
  Transaction tx(db);
  if (!tx.started()) return false;
  if (step.addColumns.empty()) {
    if (!execute(db, createTableStatement(db, *table))) return false;
  } else {
    // Columns of one step go in together or not at all.
    for (const char* name : step.addColumns) {
      const ColumnDef* c = table->column(QString::fromUtf8(name));
      if (!c) return false;
      if (!execute(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                           .arg(Dialect::quote(table->qname()), db.dialect().columnDefinition(*c))))
        return false;
    }
  }
  return tx.commit().ok();
}

}  // namespace

std::vector<bool> SchemaUpgrade(Database& db) {
  const auto& steps = db.isEmbedded() ? kEmbeddedSteps : kServerSteps;
  std::vector<bool> changed;
  for (const Step& s : steps) changed.push_back(runStep(db, s));
  return changed;
}

}  // namespace tovak::db
