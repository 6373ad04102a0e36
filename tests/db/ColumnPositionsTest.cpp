/*
 * Checks the schema catalogue against a separately held reference layout. The first test compares
 * the whole ordered column list of each table in both databases. The second looks only at chosen
 * places in the main database, so a shift there is reported with its table and index.
 */
#include <gtest/gtest.h>

#include "db/SchemaCatalog.h"
#include "support/ReferenceSchema.h"

using namespace tovak;
using namespace tovak::db;

namespace {
QStringList catalogueColumns(const TableDef& t) {
  QStringList out;
  for (const ColumnDef& c : t.columns) out << c.qname();
  return out;
}
}  // namespace

// Readers take columns by place, so every table has the reference's columns in its order.
TEST(ColumnPositions, EveryTableFollowsTheReferenceLayout) {
  struct Database {
    const char* name;
    const std::vector<TableDef>& tables;
  };
  for (const Database& d : {Database{"main", mainTables()}, Database{"station", stationTables()}}) {
    // Catches a table missing from the catalogue, which the loop below would never visit.
    EXPECT_EQ(size_t(test::referenceTables(QString::fromUtf8(d.name)).size()), d.tables.size()) << d.name;
    for (const TableDef& t : d.tables)
      EXPECT_EQ(catalogueColumns(t), test::referenceColumns(QString::fromUtf8(d.name), t.qname())) << t.name;
  }
}

// The places the readers of customers and bets depend on.
TEST(ColumnPositions, PlacesReadersDependOn) {
  struct Place {
    const char* table;
    int from;
    int to;
  };
  const Place places[] = {{"客戶資料", 19, 19}, {"客戶資料", 28, 28}, {"客戶資料", 64, 64}, {"客戶資料", 75, 75},
                          {"下注資料", 17, 17}, {"下注資料", 45, 54}, {"下注資料", 59, 59}, {"下注資料", 61, 61}};
  for (const Place& p : places) {
    const TableDef* t = findTable(mainTables(), QString::fromUtf8(p.table));
    ASSERT_NE(t, nullptr) << p.table;
    const QStringList reference = test::referenceColumns(QStringLiteral("main"), t->qname());
    // Places count from zero and both ends are included: 45 to 54 checks ten columns. The two size
    // checks must come before the indexing.
    for (int i = p.from; i <= p.to; ++i) {
      ASSERT_LT(i, int(t->columns.size())) << p.table;
      ASSERT_LT(i, reference.size()) << p.table;
      EXPECT_EQ(t->columns[i].qname(), reference[i]) << p.table << " " << i;
    }
  }
}
