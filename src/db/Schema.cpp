#include "db/Schema.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QSqlRecord>

#include "core/GameKind.h"
#include "core/PasswordHash.h"
#include "db/Dialect.h"
#include "db/Query.h"

namespace tovak::db {

QStringList tableNames(Database& db) {
  QStringList out;
  if (db.isEmbedded()) {
    auto q = exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND "
                                     "name NOT LIKE 'sqlite_%' ORDER BY name"));
    if (q)
      while (q->next()) out << q->value(0).toString();
  } else {
    auto q = exec(db, QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                     "table_schema = current_schema() AND table_type = 'BASE TABLE' "
                                     "ORDER BY table_name"));
    if (q)
      while (q->next()) out << q->value(0).toString();
  }
  return out;
}

QStringList columnNames(Database& db, const QString& table) {
  QStringList out;
  if (db.isEmbedded()) {
    auto q = exec(db, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    if (q)
      while (q->next()) out << q->value(0).toString();
  } else {
    auto q = exec(db,
                  QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                 "table_schema = current_schema() AND table_name = ? "
                                 "ORDER BY ordinal_position"),
                  {table});
    if (q)
      while (q->next()) out << q->value(0).toString();
  }
  return out;
}

bool isForeignDatabase(const QStringList& tables) {
  if (tables.isEmpty()) return false;
  for (const TableDef& t : mainTables())
    if (tables.contains(t.qname())) return false;
  return true;
}

namespace {
Error foreignError(const QString& where) {
  return Error{QStringLiteral("這不是本系統的資料庫(其中沒有本系統的資料表),未做任何變更:\n%1").arg(where)};
}
}  // namespace

namespace {
// A book up to this size is read whole at start-up (about a tenth of a second).
constexpr qint64 WholeCheckBytes = 32LL * 1024 * 1024;

// The journal's files are made beside the book: a folder or a file the program cannot write is
// named as what it is, before a read of the book could take it for damage.
Status checkWritable(const QFileInfo& info, const QString& path) {
  const QFileInfo folder(info.absolutePath());
  if (folder.isDir() && !folder.isWritable())
    return Error{QStringLiteral("資料夾無法寫入,無法使用,未做任何變更:\n%1").arg(folder.absoluteFilePath())};
  if (info.exists() && !info.isWritable())
    return Error{QStringLiteral("資料庫檔案無法寫入,無法使用,未做任何變更:\n%1").arg(path)};
  return {};
}

// The quick check reads every page once: on a large book that is seconds before the login
// screen, so there only the tables other than the bets and the ledger are read whole (with the
// schema); a damaged page of those two is told in words where a command meets it. The full
// integrity check would also compare every index with its table, many times slower.
QStringList integrityChecks(QSqlQuery& q, QStringList& problems) {
  qint64 bytes = 0;
  if (q.exec(QStringLiteral("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()")) && q.next())
    bytes = q.value(0).toLongLong();
  q.finish();
  QStringList checks;
  if (bytes <= WholeCheckBytes) {
    checks << QStringLiteral("PRAGMA quick_check(5)");
  } else if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT IN "
                                   "('下注資料', '收付累計')"))) {
    while (q.next()) checks << QStringLiteral("PRAGMA quick_check(%1)").arg(Dialect::quote(q.value(0).toString()));
  } else {
    problems << q.lastError().text();
  }
  return checks;
}

// The checks in turn, up to the first that finds a problem.
void runChecks(QSqlQuery& q, const QStringList& checks, QStringList& problems) {
  for (const QString& check : checks) {
    if (!q.exec(check)) problems << q.lastError().text();
    while (q.next())
      if (q.value(0).toString() != QLatin1String("ok")) problems << q.value(0).toString();
    q.finish();
    if (!problems.isEmpty()) return;
  }
}

// An open book: damaged, another program's database, or fine.
Status checkOpenBook(QSqlDatabase& file, const QString& path) {
  QSqlQuery q(file);
  QStringList problems;
  const QStringList checks = integrityChecks(q, problems);
  runChecks(q, checks, problems);
  if (!problems.isEmpty()) return damagedDataFile(path);
  QStringList tables;
  if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
    while (q.next()) tables << q.value(0).toString();
  if (isForeignDatabase(tables)) return foreignError(path);
  return {};
}
}  // namespace

Status checkBookFile(const QString& path) {
  const QFileInfo info(path);
  if (auto s = checkWritable(info, path); !s) return s;
  if (!info.exists() || info.size() == 0) return {};
  const QString name = QStringLiteral("tovak-check-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
  Status result;
  {
    QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    file.setDatabaseName(path);
    file.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    // A file that cannot be opened is refused, naming it, by the open that follows.
    if (file.open()) result = checkOpenBook(file, path);
    file.close();
  }
  QSqlDatabase::removeDatabase(name);
  return result;
}

Status checkBookDatabase(Database& db) {
  if (isForeignDatabase(tableNames(db))) return foreignError(db.location());
  return {};
}

QString createTableStatement(const Database& db, const TableDef& table) {
  QStringList parts;
  for (const auto& c : table.columns) parts << db.dialect().columnDefinition(c);
  if (!table.uniqueKey.empty()) {
    QStringList key;
    for (const char* k : table.uniqueKey) key << Dialect::quote(QString::fromUtf8(k));
    parts << QStringLiteral("UNIQUE (%1)").arg(key.join(QStringLiteral(", ")));
  }
  QString sql =
      QStringLiteral("CREATE TABLE %1 (%2)").arg(Dialect::quote(table.qname()), parts.join(QStringLiteral(", ")));
  if (table.serverFillFactor && !db.isEmbedded())
    sql += QStringLiteral(" WITH (fillfactor = %1)").arg(table.serverFillFactor);
  return sql;
}

namespace {

Status insertRow(Database& db, const QString& table, const QStringList& columns, const QVariantList& values) {
  QStringList quoted, marks;
  for (const auto& c : columns) {
    quoted << Dialect::quote(c);
    marks << QStringLiteral("?");
  }
  return execute(db,
                 QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(Dialect::quote(table), quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 values);
}

// Rows a new main database needs before anybody can log in, bet or run a prize check.
Status seedMain(Database& db) {
  // The initial administrator; its password is empty until the operator sets one.
  if (auto s =
          insertRow(db, QStringLiteral("帳號管理"),
                    {QStringLiteral("帳號"), QStringLiteral("密碼"), QStringLiteral("管理者"), QStringLiteral("群組")},
                    {QStringLiteral("admin"), hashPassword(QString()), true, QString()});
      !s)
    return s;
  if (auto s = insertRow(db, QStringLiteral("台號設定"), {QStringLiteral("同號"), QStringLiteral("對對")}, {0, 0}); !s)
    return s;
  if (auto s = insertRow(db, QStringLiteral("附獎金額"), {QStringLiteral("附獎金額1")}, {0}); !s) return s;
  if (auto s = insertRow(db, QStringLiteral("特三倍數表"), {QStringLiteral("編號")}, {QStringLiteral("1")}); !s)
    return s;
  for (GameKind g : AllGames) {
    for (const char* table : {"賠倍率表", "樂翻天賠率表"}) {
      if (auto s = insertRow(db, QString::fromUtf8(table), {QStringLiteral("編號"), QStringLiteral("種類")},
                             {1, gameName(g)});
          !s)
        return s;
    }
  }
  if (auto s = insertRow(db, QStringLiteral("台號賠率表"), {QStringLiteral("名稱"), QStringLiteral("編號")},
                         {QStringLiteral("1"), 1});
      !s)
    return s;
  // 特三尾 table "1": ten rows, one per hundreds digit, each rate equal to its ending.
  for (int h = 0; h < 10; ++h) {
    QStringList cols{QStringLiteral("編號"), QStringLiteral("百位數"), QStringLiteral("名稱")};
    QVariantList vals{QStringLiteral("1"), QString::number(h), QStringLiteral("1")};
    for (int e = 0; e < 100; ++e) {
      cols << QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0'));
      vals << e;
    }
    if (auto s = insertRow(db, QStringLiteral("台三賠率表"), cols, vals); !s) return s;
  }
  return {};
}

Status seedStation(Database& db) {
  if (auto s = insertRow(db, QStringLiteral("電腦編號"), {QStringLiteral("電腦編號")}, {QStringLiteral("1")}); !s)
    return s;
  for (const char* table : {"台號賠率暫存表", "台三賠率暫存表"}) {
    const int rows = QString::fromUtf8(table) == QStringLiteral("台號賠率暫存表") ? 10 : 100;
    for (int i = 0; i < rows; ++i)
      if (auto s = insertRow(db, QString::fromUtf8(table), {QStringLiteral("編號")}, {i}); !s) return s;
  }
  return {};
}

// The indexes of a table made now; an older table gets a missing one at the next login
// (IndexUpgrade).
Status createIndexes(Database& db, const std::vector<IndexDef>& indexes, const QString& table) {
  for (const IndexDef& index : indexes) {
    if (QString::fromUtf8(index.table) != table || (index.serverOnly && db.isEmbedded())) continue;
    if (auto s = execute(db, createIndexStatement(db, index)); !s) return s;
  }
  return {};
}

Status prepare(Database& db, const std::vector<TableDef>& tables, const std::vector<IndexDef>& indexes,
               Status (*seed)(Database&)) {
  const QStringList existing = tableNames(db);
  const bool isNew = existing.isEmpty();
  Transaction tx(db);
  if (Status s = tx.startStatus(); !s) return s;
  for (const auto& t : tables) {
    if (existing.contains(t.qname())) continue;
    if (auto s = execute(db, createTableStatement(db, t)); !s) return s;
    // A table made now holds no duplicates; older tables get the key in the upgrade.
    for (const PartialKeyDef& k : mainPartialKeys())
      if (t.qname() == QString::fromUtf8(k.table))
        if (auto s = execute(db, createPartialKeyStatement(k)); !s) return s;
    if (auto s = createIndexes(db, indexes, t.qname()); !s) return s;
  }
  if (isNew)
    if (auto s = seed(db); !s) return s;
  return tx.commit();
}

}  // namespace

Status prepareMainDatabase(Database& db) { return prepare(db, mainTables(), mainIndexes(), seedMain); }
Status prepareStationDatabase(Database& db) { return prepare(db, stationTables(), {}, seedStation); }

}  // namespace tovak::db
