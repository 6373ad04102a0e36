/*
 * Brings an older main database up to the catalogue in place, going on past a change that fails.
 * The passes look at what the database holds before they change it, so a book that is already
 * current is left as it is. Apart from the page fill setting, which is a single statement, each
 * step, key or index goes in within its own transaction, and one that fails does not take the
 * others with it. upgradeAtLogin sets the order: tables and columns come first, because the key
 * and index passes skip a table that is missing.
 */
#include "db/SchemaUpgrade.h"

#include <QStringList>

#include <algorithm>

#include "db/Dialect.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/SchemaCatalog.h"

namespace tovak::db {
namespace {

// One change to one table, in three forms. uniqueColumn is tested before an empty addColumns means
// "create the table", since a unique-key step leaves addColumns empty too.
struct Step {
  const char* table;
  std::vector<const char*> addColumns;  // empty: create the whole table
  const char* uniqueColumn = nullptr;   // set: only add a unique key on this column
};

// Bet serials are unique; older databases get the key that new ones are created with.
const Step kUniqueBetSerial{"下注資料", {}, "編號"};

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
    kUniqueBetSerial,
};
// SchemaUpgrade answers by position in these lists, so the same position can mean another step on
// the other profile: the first is 特別號漲 when embedded, 賠倍率表 here. 降倍 has two steps so that a book
// with 無效 and 有效 but no 單顆降倍 still gets the last.
const std::vector<Step> kServerSteps{
    {"賠倍率表", {"四星超碰", "四星超碰倍數"}},
    {"碰漲", {}},
    {"下注資料", {"碰漲備註"}},
    {"下注資料", {"下注時間"}},
    {"車漲", {"無效", "有效"}},
    {"降倍", {"無效", "有效"}},
    {"降倍", {"單顆降倍"}},
    {"特別號漲", {}},
    kUniqueBetSerial,
};

// Whether a one-column unique index (or constraint) already covers the column.
bool hasUniqueKey(Database& db, const QString& table, const QString& column) {
  // to_regclass parses its text as an SQL identifier, hence the quoted table name, while attname
  // is compared with the plain column name. indkey counts from 0.
  if (!db.isEmbedded()) {
    auto n = scalar(db,
                    QStringLiteral("SELECT COUNT(*) FROM pg_index i JOIN pg_attribute a "
                                   "ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0] "
                                   "WHERE i.indrelid = to_regclass(?) AND i.indisunique AND i.indnatts = 1 "
                                   "AND a.attname = ?"),
                    {Dialect::quote(table), column});
    return n && n->toInt() > 0;
  }
  auto list = exec(db, QStringLiteral("PRAGMA index_list(%1)").arg(Dialect::quote(table)));
  if (!list) return false;
  QStringList unique;
  while (list->next())
    if (list->value(QStringLiteral("unique")).toInt() == 1) unique << list->value(QStringLiteral("name")).toString();
  for (const QString& index : unique) {
    auto info = exec(db, QStringLiteral("PRAGMA index_info(%1)").arg(Dialect::quote(index)));
    QStringList cols;
    while (info && info->next()) cols << info->value(QStringLiteral("name")).toString();
    if (cols == QStringList{column}) return true;
  }
  return false;
}

// Whether the step has something to do: a step already done, or one whose statement would
// fail, is not run, so that a current book's upgrade sends no failing statement (the server
// would log each one).
bool stepNeeded(Database& db, const Step& step, const TableDef& table) {
  // Empty for a missing table, but also when the query fails; a create step tried on that ground
  // fails if the table exists, as its statement has no IF NOT EXISTS.
  const QStringList have = columnNames(db, table.qname());
  if (step.addColumns.empty() && !step.uniqueColumn) return have.isEmpty();
  if (have.isEmpty()) return false;
  if (step.uniqueColumn) {
    const QString column = QString::fromUtf8(step.uniqueColumn);
    return have.contains(column) && !hasUniqueKey(db, table.qname(), column);
  }
  // Columns of one step go in together or not at all: one already there stops the step.
  for (const char* name : step.addColumns)
    if (have.contains(QString::fromUtf8(name))) return false;
  return true;
}

// False means either that nothing was needed or that the step failed; the two are not told apart.
bool runStep(Database& db, const Step& step) {
  const TableDef* table = findTable(mainTables(), QString::fromUtf8(step.table));
  if (!table || !stepNeeded(db, step, *table)) return false;
  Transaction tx(db);
  if (!tx.started()) return false;
  if (step.uniqueColumn) {
    // For the bet serial this gives 下注資料_編號_key, the pattern PostgreSQL uses when it names a
    // one-column UNIQUE constraint itself.
    const QString column = QString::fromUtf8(step.uniqueColumn);
    // Fails, and changes nothing, while duplicates are stored.
    if (!execute(db, QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                         .arg(Dialect::quote(table->qname() + QLatin1Char('_') + column + QStringLiteral("_key")),
                              Dialect::quote(table->qname()), Dialect::quote(column))))
      return false;
  } else if (step.addColumns.empty()) {
    if (!execute(db, createTableStatement(db, *table))) return false;
  } else {
    // One ALTER per column, all in one transaction: if 四星超碰 stayed without 四星超碰倍數, stepNeeded
    // would find it there and never add the second.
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

// Whether one unique index of the table covers exactly the columns, in that order.
bool hasUniqueIndex(Database& db, const QString& table, const QStringList& columns) {
  // SQLite lists the automatic index behind a table's UNIQUE clause here too, so a table made by
  // createTableStatement counts as having its key.
  if (db.isEmbedded()) {
    auto idx = exec(db, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1"), {table});
    if (!idx) return false;
    QStringList names;
    while (idx->next()) names << idx->value(0).toString();
    for (const QString& name : names) {
      auto cols = exec(db, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {name});
      if (!cols) continue;
      QStringList have;
      while (cols->next()) have << cols->value(0).toString();
      if (have == columns) return true;
    }
    return false;
  }
  auto idx = exec(db,
                  QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = current_schema() "
                                 "AND tablename = ?"),
                  {table});
  if (!idx) return false;
  // The opening bracket makes the whole list match: "(b, c)" is not the end of "(a, b, c)".
  const QString wanted = QStringLiteral("(%1)").arg(columns.join(QStringLiteral(", ")));
  while (idx->next()) {
    QString def = idx->value(0).toString();
    // PostgreSQL quotes only the names that need it, so the quotes are dropped to compare with the
    // plain names in wanted.
    def.remove(QLatin1Char('"'));
    if (def.startsWith(QStringLiteral("CREATE UNIQUE INDEX")) && def.endsWith(wanted)) return true;
  }
  return false;
}

}  // namespace

// Looks at the name alone, not the definition: an index whose columns change in the catalogue
// needs a new name, with the old one listed in replacedIndexes(), or older books keep the old
// form. A failed query counts as missing.
bool hasIndex(Database& db, const QString& name) {
  auto n =
      db.isEmbedded()
          ? scalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"), {name})
          : scalar(db,
                   QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                  "AND indexname = ?"),
                   {name});
  return n && n->toInt() > 0;
}

// Returns the tables that got a key. While a table holds duplicates its index cannot be made; it
// is passed over and tried again on the next run. The separate transactions matter on the server,
// where a failed statement makes PostgreSQL refuse the rest of its transaction.
QStringList UniqueKeyUpgrade(Database& db) {
  QStringList added;
  const QStringList existing = tableNames(db);
  for (const TableDef& t : mainTables()) {
    if (t.uniqueKey.empty() || !existing.contains(t.qname())) continue;
    QStringList columns, quoted;
    for (const char* k : t.uniqueKey) {
      columns << QString::fromUtf8(k);
      quoted << Dialect::quote(QString::fromUtf8(k));
    }
    if (hasUniqueIndex(db, t.qname(), columns)) continue;
    Transaction tx(db);
    if (!tx.started()) continue;
    if (!execute(db, QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                         .arg(Dialect::quote(t.qname() + QStringLiteral("_") + columns.join(QStringLiteral("_")) +
                                             QStringLiteral("_key")),
                              Dialect::quote(t.qname()), quoted.join(QStringLiteral(", ")))))
      continue;
    if (tx.commit()) added << t.qname();
  }
  for (const PartialKeyDef& k : mainPartialKeys()) {
    const QString table = QString::fromUtf8(k.table);
    // Partial keys are looked up by name, because on the server their definition goes on with a
    // WHERE clause after the columns, which hasUniqueIndex does not expect.
    if (!existing.contains(table) || hasIndex(db, QString::fromUtf8(k.name))) continue;
    Transaction tx(db);
    if (!tx.started() || !execute(db, createPartialKeyStatement(k))) continue;
    if (tx.commit()) added << table;
  }
  return added;
}

// Widens the two page columns from smallint, which ends at 32767, to integer. SQLite does not
// limit an integer by its declared type, so the embedded profile has nothing to change.
bool PageNumberUpgrade(Database& db) {
  if (db.isEmbedded()) return false;
  auto narrow = exec(db,
                     QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                    "table_schema = current_schema() AND table_name = ? AND "
                                    "column_name IN (?, ?) AND data_type = 'smallint' ORDER BY column_name"),
                     {QStringLiteral("下注資料"), QStringLiteral("頁碼"), QStringLiteral("後頁碼")});
  if (!narrow) return false;
  QStringList columns;
  while (narrow->next()) columns << narrow->value(0).toString();
  if (columns.isEmpty()) return false;
  Transaction tx(db);
  if (!tx.started()) return false;
  // PostgreSQL rewrites the table for this change and locks it meanwhile, so other stations wait
  // for the commit. A column already widened is not in the list.
  for (const QString& c : columns)
    if (!execute(db, QStringLiteral("ALTER TABLE \"下注資料\" ALTER COLUMN %1 TYPE INTEGER").arg(Dialect::quote(c))))
      return false;
  return tx.commit().ok();
}

// The answer mixes the names of indexes dropped and indexes made.
QStringList IndexUpgrade(Database& db) {
  QStringList changed;
  for (const char* name : replacedIndexes()) {
    const QString n = QString::fromUtf8(name);
    if (!hasIndex(db, n)) continue;
    Transaction tx(db);
    if (!tx.started() || !execute(db, QStringLiteral("DROP INDEX %1").arg(Dialect::quote(n)))) continue;
    if (tx.commit()) changed << n;
  }
  for (const IndexDef& index : mainIndexes()) {
    const QString n = QString::fromUtf8(index.name);
    if ((index.serverOnly && db.isEmbedded()) || hasIndex(db, n)) continue;
    // An older table without a column of the index keeps going without it.
    const QStringList have = columnNames(db, QString::fromUtf8(index.table));
    if (have.isEmpty()) continue;
    if (!index.expressions && !std::all_of(index.columns.begin(), index.columns.end(),
                                           [&](const char* c) { return have.contains(QString::fromUtf8(c)); }))
      continue;
    // Expressions such as SUBSTR("編號", 1, 6) are not column names, so the column they read is
    // tested instead. An expression index over another column would need its own test here.
    if (index.expressions && !have.contains(QStringLiteral("編號"))) continue;
    Transaction tx(db);
    if (!tx.started() || !execute(db, createIndexStatement(db, index))) continue;
    if (tx.commit()) changed << n;
  }
  return changed;
}

// The new setting governs later inserts; pages already filled stay as they are until the table is
// rewritten.
QStringList StorageUpgrade(Database& db) {
  QStringList changed;
  if (db.isEmbedded()) return changed;
  for (const TableDef& t : mainTables()) {
    if (!t.serverFillFactor) continue;
    auto options = exec(db,
                        QStringLiteral("SELECT COALESCE(array_to_string(reloptions, ','), '') FROM pg_class "
                                       "WHERE oid = to_regclass(?)"),
                        {Dialect::quote(t.qname())});
    if (!options || !options->next()) continue;
    // Whole entries are compared, so a wanted "fillfactor=9" would not be taken as present in
    // "fillfactor=90". A table with no options gives an empty text and is altered.
    if (options->value(0)
            .toString()
            .split(QLatin1Char(','))
            .contains(QStringLiteral("fillfactor=%1").arg(t.serverFillFactor)))
      continue;
    if (execute(db, QStringLiteral("ALTER TABLE %1 SET (fillfactor = %2)")
                        .arg(Dialect::quote(t.qname()))
                        .arg(t.serverFillFactor)))
      changed << t.qname();
  }
  return changed;
}

// Page columns are widened before IndexUpgrade because 下注資料_lookup contains 頁碼: made earlier, it
// would be built a second time by the rewrite. The results are dropped, so a failure in one pass
// does not hold up the next.
void upgradeAtLogin(Database& db) {
  SchemaUpgrade(db);
  UniqueKeyUpgrade(db);
  PageNumberUpgrade(db);
  IndexUpgrade(db);
  StorageUpgrade(db);
}

// One flag per step, in the order of the profile's list; true only where the step changed the
// database and was committed.
std::vector<bool> SchemaUpgrade(Database& db) {
  const auto& steps = db.isEmbedded() ? kEmbeddedSteps : kServerSteps;
  std::vector<bool> changed;
  changed.reserve(steps.size());
  for (const Step& s : steps) changed.push_back(runStep(db, s));
  return changed;
}

}  // namespace tovak::db
