/*
 * Checks what preparing a database leaves behind: its tables, column order, starting rows, keys
 * and indexes. Each test gets a database of its own from the test helpers, already prepared unless
 * makeTestDb is passed false, then prepares or upgrades it again where needed and reads the result
 * back through the catalogue and row counts. The parameterised tests run once for each profile,
 * while the plain ones name the profile they need.
 */
#include <gtest/gtest.h>

#include "db/Dialect.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/SchemaCatalog.h"
#include "db/SchemaUpgrade.h"
#include "support/TestDb.h"

using namespace tovak;
using namespace tovak::db;

namespace {
// The stored CREATE text of each schema entry, sorted by name so that two readings can be
// compared. SQLite's automatic indexes have no text and add an empty string, so they still count.
// A failed query gives an empty list.
QStringList sqliteSchemaText(Database& db) {
  QStringList out;
  auto q = exec(db, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));
  while (q && q->next()) out << q->value(0).toString();
  return out;
}
}  // namespace

class SchemaOnEachProfile : public test::ProfileTest {};

TEST_P(SchemaOnEachProfile, EveryCatalogueTableInOrderWithStartingRows) {
  auto t = test::makeTestDb(GetParam());
  for (const auto& table : mainTables()) {
    QStringList want;
    for (const auto& c : table.columns) want << c.qname();
    // List equality also catches an extra column or a changed order, not only a missing name.
    EXPECT_EQ(columnNames(**t, table.qname()), want) << table.name;
  }
  EXPECT_EQ(
      scalar(**t, QStringLiteral("SELECT count(*) FROM \"帳號管理\" WHERE \"帳號\" = ?"), {QStringLiteral("admin")})
          ->toInt(),
      1);
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT count(*) FROM \"台號設定\""))->toInt(), 1);
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT count(*) FROM \"賠倍率表\" WHERE \"編號\" = 1"))->toInt(), 4);
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT count(*) FROM \"台三賠率表\""))->toInt(), 10);
  // The double quotes make 07 a column name; the row is picked by its hundreds digit.
  EXPECT_DOUBLE_EQ(scalar(**t, QStringLiteral("SELECT \"07\" FROM \"台三賠率表\" WHERE \"百位數\" = '3'"))->toDouble(),
                   7.0);
}

// The key is the pair: 151217 is stored for 今彩539 and again for 大樂透, but a second 今彩539 row is
// refused.
TEST_P(SchemaOnEachProfile, OneDrawRowPerGameAndPeriod) {
  auto t = test::makeTestDb(GetParam());
  const QString insert = QStringLiteral("INSERT INTO \"開獎號碼\" (\"期別\", \"種類\") VALUES (?, ?)");
  ASSERT_TRUE(execute(**t, insert, {QStringLiteral("151217"), QStringLiteral("今彩539")}));
  EXPECT_TRUE(execute(**t, insert, {QStringLiteral("151217"), QStringLiteral("大樂透")}));
  EXPECT_FALSE(execute(**t, insert, {QStringLiteral("151217"), QStringLiteral("今彩539")}));
}

TEST_P(SchemaOnEachProfile, PreparingAgainChangesNothing) {
  auto t = test::makeTestDb(GetParam());
  const auto before = tableNames(**t);
  // makeTestDb has prepared it once already, so this is the second run; a single account row
  // afterwards shows that admin was not added again.
  ASSERT_TRUE(prepareMainDatabase(**t));
  EXPECT_EQ(tableNames(**t), before);
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT count(*) FROM \"帳號管理\""))->toInt(), 1);
}

// A database made before the bet index was declared gets it at the next login.
TEST_P(SchemaOnEachProfile, OlderDatabaseGetsTheMissingIndex) {
  auto t = test::makeTestDb(GetParam());
  const QString name = QStringLiteral("下注資料_客戶期別種類");
  // Counts by name in the catalogue of the profile in use. On the server only the current schema
  // counts, so a namesake elsewhere does not.
  auto indexCount = [&] {
    return scalar(**t,
                  (*t)->isEmbedded()
                      ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?")
                      : QStringLiteral("SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                       "AND indexname = ?"),
                  {name})
        ->toInt();
  };
  EXPECT_EQ(indexCount(), 1);
  ASSERT_TRUE(execute(**t, QStringLiteral("DROP INDEX ") + Dialect::quote(name)));
  // Must be 0 here, or the final 1 would not prove that the upgrade made the index.
  ASSERT_EQ(indexCount(), 0);
  // Made at the next login, through the schema upgrade.
  upgradeAtLogin(**t);
  EXPECT_EQ(indexCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SchemaOnEachProfile, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

TEST(Schema, SqliteAndPostgresHaveTheSameTablesAndColumnOrder) {
  TOVAK_NEED_SERVER();
  auto lite = test::makeTestDb(Profile::Embedded);
  auto pg = test::makeTestDb(Profile::Server);
  const QStringList tables = tableNames(**lite);
  EXPECT_EQ(tables, tableNames(**pg));
  // Walks the embedded list only; a table found just on the server already fails the comparison
  // above.
  for (const auto& table : tables)
    EXPECT_EQ(columnNames(**lite, table), columnNames(**pg, table)) << table.toStdString();
}

// The stored text also shows changes that names would not, such as a column's type or default.
TEST(Schema, ReopeningLeavesTheSqliteSchemaTextUnchanged) {
  auto t = test::makeTestDb(Profile::Embedded);
  const QStringList before = sqliteSchemaText(**t);
  ASSERT_TRUE(prepareMainDatabase(**t));
  EXPECT_EQ(sqliteSchemaText(**t), before);
}

TEST(Schema, ExistingDatabaseGetsMissingTablesButNoStartingRows) {
  auto t = test::makeTestDb(Profile::Embedded, false);
  // One table is enough to make the database an existing one: its row stays, the other tables are
  // added, and no admin account is.
  ASSERT_TRUE(execute(**t, QStringLiteral("CREATE TABLE \"群組\" (\"序號\" INTEGER PRIMARY KEY, \"名稱\" TEXT)")));
  ASSERT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A')")));
  ASSERT_TRUE(prepareMainDatabase(**t));
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT count(*) FROM \"群組\""))->toInt(), 1);
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT count(*) FROM \"帳號管理\""))->toInt(), 0);
  EXPECT_EQ(tableNames(**t).size(), static_cast<int>(mainTables().size()));
}

// SQLite refuses a transaction inside an open one: the preparation's own cannot start.
TEST(Schema, PreparationThatCannotStartItsTransactionWritesNothing) {
  auto t = test::makeTestDb(Profile::Embedded, false);
  ASSERT_TRUE((*t)->handle().transaction());
  EXPECT_FALSE(prepareMainDatabase(**t).ok());
  // Commit, not rollback: a rollback would also remove a table written by mistake and hide it from
  // the next check.
  ASSERT_TRUE((*t)->handle().commit());
  EXPECT_TRUE(tableNames(**t).isEmpty());
}

TEST(Schema, StationDatabaseHasItsThreeTablesAndRows) {
  auto t = test::makeStationDb();
  EXPECT_EQ(columnNames(**t, QStringLiteral("電腦編號")), (QStringList{"序號", "電腦編號"}));
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT \"電腦編號\" FROM \"電腦編號\""))->toString(), "1");
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT count(*) FROM \"台號賠率暫存表\""))->toInt(), 10);
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT count(*) FROM \"台三賠率暫存表\""))->toInt(), 100);
}
