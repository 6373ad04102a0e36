#include <gtest/gtest.h>

#include <QMap>
#include <QUrl>
#include <QUuid>

#include "db/Dialect.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"
#include "support/TestDb.h"

using namespace tovak;
using namespace tovak::db;

class UpgradeOnEachProfile : public test::ProfileTest {};

TEST_P(UpgradeOnEachProfile, CurrentDatabaseEveryStepFailsAndNothingChanges) {
  auto t = test::makeTestDb(GetParam());
  const QStringList tables = tableNames(**t);
  const auto steps = SchemaUpgrade(**t);
  ASSERT_EQ(steps.size(), 9u);
  for (bool changed : steps) EXPECT_FALSE(changed);
  EXPECT_EQ(tableNames(**t), tables);
}

TEST_P(UpgradeOnEachProfile, AddsOnlyTheMissingSingleFlag) {
  auto t = test::makeTestDb(GetParam(), false);
  // An older 降倍 that has everything but 單顆降倍, plus a rule row.
  ASSERT_TRUE(execute(**t, QStringLiteral("CREATE TABLE \"降倍\" (\"序號\" INTEGER, \"無效\" TEXT, \"有效\" TEXT)")));
  ASSERT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"降倍\" (\"序號\") VALUES (1)")));
  const auto steps = SchemaUpgrade(**t);
  const int singleFlagStep = GetParam() == Profile::Embedded ? 7 : 6;
  for (int i = 0; i < 9; ++i) {
    const bool createsTable = GetParam() == Profile::Embedded ? (i == 0 || i == 2) : (i == 1 || i == 7);
    EXPECT_EQ(steps[i], i == singleFlagStep || createsTable) << i;
  }
  EXPECT_EQ(columnNames(**t, QStringLiteral("降倍")), (QStringList{"序號", "無效", "有效", "單顆降倍"}));
  auto v = scalar(**t, QStringLiteral("SELECT \"單顆降倍\" FROM \"降倍\""));
  ASSERT_TRUE(v);
  EXPECT_FALSE(v->toBool());
}

TEST_P(UpgradeOnEachProfile, TwoColumnStepIsAllOrNothing) {
  auto t = test::makeTestDb(GetParam(), false);
  ASSERT_TRUE(execute(**t, QStringLiteral("CREATE TABLE \"賠倍率表\" (\"編號\" INTEGER, \"四星超碰\" INTEGER)")));
  SchemaUpgrade(**t);
  EXPECT_EQ(columnNames(**t, QStringLiteral("賠倍率表")), (QStringList{"編號", "四星超碰"}));
}

TEST_P(UpgradeOnEachProfile, CreatesTheTwoRuleTablesInOrder) {
  auto t = test::makeTestDb(GetParam(), false);
  SchemaUpgrade(**t);
  EXPECT_EQ(columnNames(**t, QStringLiteral("碰漲")),
            (QStringList{"序號", "順序", "生效日期", "失效日期", "漲價2", "漲價3", "漲價4", "固定價", "號碼", "種類",
                         "開始頁", "結束頁", "無效", "有效"}));
  EXPECT_EQ(columnNames(**t, QStringLiteral("特別號漲")),
            (QStringList{"序號", "順序", "生效日期", "失效日期", "漲價", "固定價", "號碼", "種類", "開始頁", "結束頁",
                         "無效", "有效"}));
  // The rise defaults to "0".
  ASSERT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"碰漲\" (\"號碼\") VALUES ('01')")));
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT \"漲價3\" FROM \"碰漲\""))->toString(), "0");
}

TEST_P(UpgradeOnEachProfile, OlderBetTableGetsTheUniqueSerialKey) {
  auto t = test::makeTestDb(GetParam(), false);
  ASSERT_TRUE(execute(**t, QStringLiteral("CREATE TABLE \"下注資料\" (\"序號\" INTEGER, \"編號\" TEXT)")));
  ASSERT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"下注資料\" VALUES (1, '240105A00001D')")));
  EXPECT_TRUE(SchemaUpgrade(**t).back());
  EXPECT_FALSE(execute(**t, QStringLiteral("INSERT INTO \"下注資料\" VALUES (2, '240105A00001D')")));
  EXPECT_FALSE(SchemaUpgrade(**t).back());
}

TEST_P(UpgradeOnEachProfile, StoredDuplicateSerialsKeepTheTableAsItIs) {
  auto t = test::makeTestDb(GetParam(), false);
  ASSERT_TRUE(execute(**t, QStringLiteral("CREATE TABLE \"下注資料\" (\"序號\" INTEGER, \"編號\" TEXT)")));
  ASSERT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"下注資料\" VALUES (1, 'X'), (2, 'X')")));
  EXPECT_FALSE(SchemaUpgrade(**t).back());
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\""))->toInt(), 2);
}

// A 台三 table's ten rows are keyed by its number and hundreds digit. An older book gets the
// key at its next login; one that already holds a number twice keeps its rows as they are and
// goes on without the key.
TEST_P(UpgradeOnEachProfile, OlderTaiThreeTablesGetTheirKeyUnlessTheyHoldANumberTwice) {
  const struct {
    const char* name;
    const char* rows;
    bool keyed;
  } cases[] = {{"numbers apart", "('1', '0'), ('1', '1'), ('2', '0')", true},
               {"a number twice", "('2', '0'), ('2', '0')", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = test::makeTestDb(GetParam(), false);
    ASSERT_TRUE(execute(**t, QStringLiteral("CREATE TABLE \"台三賠率表\" (\"序號\" INTEGER, \"編號\" TEXT, "
                                            "\"百位數\" TEXT)")));
    ASSERT_TRUE(execute(
        **t,
        QStringLiteral("INSERT INTO \"台三賠率表\" (\"編號\", \"百位數\") VALUES %1").arg(QString::fromUtf8(c.rows))));
    const qint64 before = scalar(**t, QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\""))->toLongLong();
    EXPECT_EQ(UniqueKeyUpgrade(**t).contains(QStringLiteral("台三賠率表")), c.keyed);
    EXPECT_EQ(scalar(**t, QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\""))->toLongLong(), before);
    EXPECT_EQ(!execute(**t, QStringLiteral("INSERT INTO \"台三賠率表\" (\"編號\", \"百位數\") VALUES ('2', '0')")),
              c.keyed);
  }
}

// Bet pages go past 32767: a new database stores them, an older server database gets its
// 16-bit page columns widened with the rows they hold.
TEST_P(UpgradeOnEachProfile, PageNumbersPast32767) {
  auto t = test::makeTestDb(GetParam());
  ASSERT_TRUE(execute(**t, QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"頁碼\", \"後頁碼\") "
                                          "VALUES ('A', 40000, 70000)")));
  EXPECT_EQ(scalar(**t, QStringLiteral("SELECT \"頁碼\" FROM \"下注資料\""))->toInt(), 40000);
  EXPECT_FALSE(PageNumberUpgrade(**t));  // nothing to widen

  auto old = test::makeTestDb(GetParam(), false);
  ASSERT_TRUE(execute(**old, QStringLiteral("CREATE TABLE \"下注資料\" (\"序號\" INTEGER, \"編號\" TEXT, "
                                            "\"頁碼\" SMALLINT DEFAULT 0, \"後頁碼\" SMALLINT DEFAULT 0)")));
  ASSERT_TRUE(execute(**old, QStringLiteral("INSERT INTO \"下注資料\" VALUES (1, 'A', 32767, 2)")));
  // SQLite stores any whole number in such a column: only the server has to widen it.
  EXPECT_EQ(PageNumberUpgrade(**old), GetParam() == Profile::Server);
  ASSERT_TRUE(execute(**old, QStringLiteral("INSERT INTO \"下注資料\" VALUES (2, 'B', 32768, 40000)")));
  auto q = exec(**old, QStringLiteral("SELECT \"頁碼\", \"後頁碼\" FROM \"下注資料\" ORDER BY \"序號\""));
  ASSERT_TRUE(q);
  QStringList pages;
  while (q->next()) pages << q->value(0).toString() + "/" + q->value(1).toString();
  EXPECT_EQ(pages, (QStringList{"32767/2", "32768/40000"}));
  EXPECT_FALSE(PageNumberUpgrade(**old));  // once only
}

namespace {
// Every index of the table as its columns, "C" after a column kept in code-point order.
QStringList indexesOf(Database& db, const QString& table) {
  QMap<QString, QStringList> byName;
  if (db.isEmbedded()) {
    auto names = exec(db, QStringLiteral("SELECT name FROM pragma_index_list(?)"), {table});
    QStringList list;
    while (names && names->next()) list << names->value(0).toString();
    for (const QString& n : list) {
      auto cols =
          exec(db, QStringLiteral("SELECT name, coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"), {n});
      while (cols && cols->next()) byName[n] << cols->value(0).toString();
    }
  } else {
    auto q = exec(db,
                  QStringLiteral("SELECT i.relname, a.attname, COALESCE(c.collname, '') FROM pg_index x "
                                 "JOIN pg_class i ON i.oid = x.indexrelid "
                                 "JOIN unnest(x.indkey) WITH ORDINALITY k(attnum, n) ON true "
                                 "JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.attnum "
                                 "LEFT JOIN pg_collation c ON c.oid = x.indcollation[k.n - 1] "
                                 "WHERE x.indrelid = to_regclass(?) ORDER BY i.relname, k.n"),
                  {Dialect::quote(table)});
    while (q && q->next())
      byName[q->value(0).toString()] << q->value(1).toString() + (q->value(2).toString() == "C" ? " C" : "");
  }
  QStringList out;
  for (const QStringList& cols : byName) out << cols.join(',');
  return out;
}

bool hasIndexStartingWith(const QStringList& indexes, const QString& columns) {
  for (const QString& i : indexes)
    if (i == columns || i.startsWith(columns + ',')) return true;
  return false;
}
}  // namespace

// A book made before the reads' indexes gets them at its next login, each in the order its
// query compares in (code point on the server), and a second login changes nothing.
TEST_P(UpgradeOnEachProfile, AnOlderBookGetsTheIndexesOfItsReads) {
  auto t = test::makeTestDb(GetParam());
  const bool server = GetParam() == Profile::Server;
  // As an older book holds them: no index beyond its keys.
  for (const QString& table : {QStringLiteral("下注資料"), QStringLiteral("收付累計")}) {
    auto q = exec(**t,
                  server ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() "
                                          "AND tablename = ? AND indexdef NOT LIKE 'CREATE UNIQUE%'")
                         : QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 0"),
                  {table});
    QStringList names;
    while (q && q->next()) names << q->value(0).toString();
    for (const QString& n : names) ASSERT_TRUE(execute(**t, QStringLiteral("DROP INDEX %1").arg(Dialect::quote(n))));
  }
  ASSERT_TRUE(
      execute(**t, QStringLiteral("CREATE INDEX \"下注資料_客戶姓名時間\" ON \"下注資料\" (\"客戶姓名\", \"時間\", "
                                  "\"種類\", \"下注金額\", \"中獎金額\")")));
  upgradeAtLogin(**t);

  const QString c = server ? QStringLiteral(" C") : QString();
  struct Case {
    const char* table;
    QString columns;
  } cases[] = {
      {"收付累計", "原編號,轉帳日期" + c + ",彩券別" + c + ",序號"},
      {"收付累計", "原編號" + c + ",原客戶" + c + ",應收應付,沖銷金額"},
      {"下注資料", "時間,客戶編號,種類"},
      {"下注資料", "種類,期別,時間"},
      {"下注資料", "客戶姓名,時間" + c},
      {"下注資料", "客戶編號,期別" + c},
  };
  for (const Case& k : cases) {
    const QStringList have = indexesOf(**t, QString::fromUtf8(k.table));
    EXPECT_TRUE(hasIndexStartingWith(have, k.columns))
        << k.table << " " << k.columns.toStdString() << " among " << have.join(" | ").toStdString();
  }
  // The win/loss index in the server's own collation is replaced, not kept beside.
  if (server) {
    EXPECT_FALSE(indexesOf(**t, QStringLiteral("下注資料")).contains("客戶姓名,時間,種類,下注金額,中獎金額"));
  }
  EXPECT_EQ(IndexUpgrade(**t), QStringList{});
}

// On the server a prize check rewrites each bet row of a draw once, most of them with the same
// stake and win: with room left on its page such an update writes no index entry (HOT). A new
// book has the room; an older one gets it at its next login, for the pages filled from then on.
TEST(Upgrade, AServerBookLeavesItsBetRowsRoomForAnUpdateOfNoIndexedColumn) {
  if (qEnvironmentVariableIsEmpty("TOVAK_TEST_PG")) GTEST_SKIP() << "no server";
  enum class Book { New, Older, OlderAfterLogin };
  const struct Case {
    const char* name;
    Book book;
    bool room;
  } cases[] = {
      {"a new book", Book::New, true},
      {"an older book, as it was", Book::Older, false},
      {"an older book after its login", Book::OlderAfterLogin, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto t = test::makeTestDb(Profile::Server);
    if (k.book != Book::New) {
      ASSERT_TRUE(execute(**t, QStringLiteral("ALTER TABLE \"下注資料\" RESET (fillfactor)")));
    }
    if (k.book == Book::OlderAfterLogin) {
      upgradeAtLogin(**t);
      const QStringList again = StorageUpgrade(**t);
      EXPECT_EQ(again, QStringList{}) << "a second login changes nothing";
    }
    const int rows = 400;
    ASSERT_TRUE(execute(
        **t,
        QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"時間\", \"期別\", \"種類\", "
                       "\"客戶編號\", \"客戶姓名\", \"資料\", \"下注金額\") "
                       "SELECT ? || lpad(g::text, 6, '0'), ?, ?, ?, ?, ?, ?, ? "
                       "FROM generate_series(1, ?) g"),
        {QStringLiteral("115010"), QStringLiteral("115/01/05"), QStringLiteral("115001"), QStringLiteral("今彩539"),
         QStringLiteral("C001"), QStringLiteral("C001"), QStringLiteral("01,09,17,25,33"), 20, rows}));
    // The check's notes of a losing bet, its amounts as they were.
    Transaction tx(**t);
    ASSERT_TRUE(execute(**t,
                        QStringLiteral("UPDATE \"下注資料\" SET \"備註\" = ?, \"碰漲備註\" = ?, "
                                       "\"中獎金額\" = 0"),
                        {QStringLiteral(""), QStringLiteral("")}));
    auto q = exec(**t,
                  QStringLiteral("SELECT n_tup_upd, n_tup_hot_upd FROM pg_stat_xact_user_tables "
                                 "WHERE schemaname = current_schema() AND relname = ?"),
                  {QStringLiteral("下注資料")});
    ASSERT_TRUE(q && q->next());
    const int updated = q->value(0).toInt(), hot = q->value(1).toInt();
    EXPECT_EQ(updated, rows);
    if (k.room) {
      EXPECT_GT(hot, rows / 4);
    } else {
      EXPECT_LT(hot, rows / 10);
    }
  }
}

// A rescale rewrites every bet row in one transaction, and the old versions stay until it
// ends: on the server each page keeps room for its rows' new versions, so the table keeps its
// size and what reads it whole afterwards reads no more pages than before.
TEST(Upgrade, AServerBookRewrittenWholeInOneTransactionKeepsItsPages) {
  if (qEnvironmentVariableIsEmpty("TOVAK_TEST_PG")) GTEST_SKIP() << "no server";
  auto t = test::makeTestDb(Profile::Server);
  ASSERT_TRUE(execute(
      **t,
      QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"時間\", \"期別\", \"種類\", \"客戶編號\", "
                     "\"客戶姓名\", \"資料\", \"下注金額\", \"中獎金額\") "
                     "SELECT ? || lpad(g::text, 6, '0'), ?, ?, ?, ?, ?, ?, ?, 0 FROM generate_series(1, ?) g"),
      {QStringLiteral("115010"), QStringLiteral("115/01/05"), QStringLiteral("115001"), QStringLiteral("今彩539"),
       QStringLiteral("C001"), QStringLiteral("C001"), QStringLiteral("01,09,17,25,33"), 20, 2000}));
  const auto pages = [&] {
    return scalar(**t, QStringLiteral("SELECT pg_relation_size(to_regclass(?))"), {QStringLiteral("\"下注資料\"")})
        ->toLongLong();
  };
  const qint64 before = pages();
  ASSERT_GT(before, 8 * 8192) << "rows over several pages";
  Transaction tx(**t);
  ASSERT_TRUE(execute(**t, QStringLiteral("UPDATE \"下注資料\" SET \"下注金額\" = 40, \"中獎金額\" = 1")));
  EXPECT_EQ(pages(), before);
}

// On the server a failed statement is an error line in its log: the upgrade of a current
// book sends none (each step asks the catalogue first).
TEST(Upgrade, ACurrentServerBookIsUpgradedWithoutAFailedStatement) {
  if (qEnvironmentVariableIsEmpty("TOVAK_TEST_PG")) GTEST_SKIP() << "no server";
  auto admin = Database::openPostgres(qEnvironmentVariable("TOVAK_TEST_PG"), QString());
  ASSERT_TRUE(admin);
  const QString name = QStringLiteral("u_") + QUuid::createUuid().toString(QUuid::Id128);
  ASSERT_TRUE(execute(**admin, QStringLiteral("CREATE DATABASE \"%1\"").arg(name)));
  {
    QUrl url(qEnvironmentVariable("TOVAK_TEST_PG"));
    url.setPath(QLatin1Char('/') + name);
    auto book = Database::openPostgres(url.toString(), QString());
    ASSERT_TRUE(book);
    ASSERT_TRUE(prepareMainDatabase(**book));
    upgradeAtLogin(**book);
    // Statistics of this database alone, flushed when the session goes idle.
    const auto rollbacks = [&] {
      scalar(**book, QStringLiteral("SELECT pg_stat_force_next_flush()"));
      return scalar(**book,
                    QStringLiteral("SELECT xact_rollback FROM pg_stat_database WHERE datname = current_database()"))
          ->toLongLong();
    };
    const qint64 before = rollbacks();
    upgradeAtLogin(**book);
    EXPECT_EQ(rollbacks(), before);
  }
  execute(**admin, QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(name));
}

// SQLite refuses a transaction inside an open one: each step's own cannot start.
TEST(Upgrade, AStepThatCannotStartItsTransactionWritesNothing) {
  auto t = test::makeTestDb(Profile::Embedded);
  ASSERT_TRUE(execute(**t, QStringLiteral("DROP TABLE \"特別號漲\"")));
  ASSERT_TRUE((*t)->handle().transaction());
  for (bool changed : SchemaUpgrade(**t)) EXPECT_FALSE(changed);
  ASSERT_TRUE((*t)->handle().commit());
  EXPECT_FALSE(tableNames(**t).contains(QStringLiteral("特別號漲")));
}

INSTANTIATE_TEST_SUITE_P(Profiles, UpgradeOnEachProfile, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());
