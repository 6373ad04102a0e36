/*
 * Tests rescaleTable, which divides the money columns of one table by 100 and rounds them, and the
 * screen Form1 that starts it by button. The button list is first checked against the reference
 * layouts; the later tests use its index, table and columns to fill rows, run a button and read
 * the values back. Rounding, rise texts, nulls and rows without a key are covered on each profile.
 * The server tests add a second connection, to show that a disturbed run changes nothing and that
 * readers wait. Tables start empty in the parameterized tests, so returned row counts are exact.
 */
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

#include "support/AppContextFixture.h"
#include "app/MoneyRescale.h"
#include "app/ui/Form1.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/SchemaCatalog.h"
#include "support/IndexDefinitions.h"
#include "support/ReferenceSchema.h"
#include "support/SecondConnection.h"
#include "widgets/MessageBoxes.h"

namespace tovak::app {
namespace {

using db::ColumnType;
using db::Dialect;

class MoneyRescaleTest : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // A skip in the base SetUp only returns from that call. Without this line the context would
    // still be made for a profile that can't run.
    if (IsSkipped()) return;
    m = std::make_unique<test::MaintContext>(GetParam());
    // Tables that start with rows get none here, so that each test sees only its own.
    for (const auto& b : rescaleButtons())
      ASSERT_TRUE(db::execute(m->main(), "DELETE FROM " + Dialect::quote(b.table)));
  }
  db::Database& db() { return m->main(); }
  // The condition goes into the SQL as it stands. The default takes in the whole table, which
  // suits tests that keep a single row there.
  QVariant read(const QString& table, const QString& column, const QString& where = "1 = 1") {
    return test::value(
        db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(Dialect::quote(column), Dialect::quote(table), where));
  }
  // Returns void so that ASSERT_TRUE can be used. A failed statement is reported with its message,
  // but the calling test goes on.
  void exec(const QString& sql, const QVariantList& values = {}) {
    auto s = db::execute(db(), sql, values);
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString();
  }
  std::unique_ptr<test::MaintContext> m;
};

// The buttons as the screen's table gives them: caption, enabled at opening, table, column
// places divided by 100 (and the place set to 100), decimals. Names are checked against the
// reference layouts, so the place and the name must both hold.
TEST(maintRescaleButtons, TheThirteenButtonsTablesAndColumns) {
  struct Expected {
    int index;
    const char* caption;
    bool enabled;
    const char* table;
    // Places index the list from referenceColumns, so they count from 0.
    std::vector<int> places;  // in order
    int decimals;
  };
  // Both ends are included: range(45, 54) gives ten places.
  const auto range = [](int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  };
  // The first list is taken by value, so appending to it leaves the caller's list alone.
  const auto join = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Expected expected[] = {
      {1, "下注資料", false, "下注資料", join({17, 18}, range(45, 54)), 2},
      {2, "客戶資料", true, "客戶資料", join(range(28, 64), range(65, 68)), 4},
      {3, "台三", false, "台三賠率表", range(3, 102), 2},
      {4, "特三倍數表", false, "特三倍數表", range(2, 20), 2},
      {5, "台號賠率表", false, "台號賠率表", range(2, 101), 2},
      {6, "反轉賠率表", false, "樂翻天賠率表", range(2, 9), 2},
      {7, "收付記錄", false, "收付記錄", {6, 7, 9}, 2},
      {8, "收付累計", false, "收付累計", {4, 9, 10, 11, 13, 14}, 2},
      {9, "收倍率表", true, "收倍率表", range(2, 11), 2},
      {10, "車漲", true, "車漲", {4, 5}, 2},
      {11, "降倍", true, "降倍", range(4, 6), 3},
      {12, "賠倍率表", true, "賠倍率表", range(2, 8), 2},
      {13, "應收應付", true, "應收應付", join(range(5, 7), range(9, 12)), 2},
  };
  ASSERT_EQ(rescaleButtons().size(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.index);
    const RescaleButton* b = rescaleButton(e.index);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->caption, QString::fromUtf8(e.caption));
    EXPECT_EQ(b->enabled, e.enabled);
    EXPECT_EQ(b->table, QString::fromUtf8(e.table));
    EXPECT_EQ(b->decimals, e.decimals);
    std::vector<int> places;
    for (const RescaleColumn& c : b->columns) places.push_back(c.position);
    EXPECT_EQ(places, e.places);
    const QStringList reference = test::referenceColumns(QStringLiteral("main"), b->table);
    for (const RescaleColumn& c : b->columns) {
      // QStringList::value gives an empty string for a place outside the list, so a wrong place
      // fails the comparison instead of stopping the program.
      EXPECT_EQ(c.name, reference.value(c.position)) << c.position;
      // Place 64 of button 2 is the one column that is set to 100, and button 10 holds its amounts
      // as text. Every other listed column is a plain number to divide.
      const RescaleColumn::Kind kind = e.index == 2 && c.position == 64 ? RescaleColumn::SetHundred
                                       : e.index == 10                  ? RescaleColumn::AmountText
                                                                        : RescaleColumn::Amount;
      EXPECT_EQ(c.kind, kind) << c.position;
    }
  }
}

// Every number of every table of a button holds 12345 (rise texts "12345"): the named
// columns become 123.45 (樂翻天 100), every other column keeps 12345.
TEST_P(MoneyRescaleTest, EachButtonChangesExactlyItsNamedColumns) {
  for (const RescaleButton& b : rescaleButtons()) {
    SCOPED_TRACE(b.table.toStdString());
    const db::TableDef* def = db::findTable(db::mainTables(), b.table);
    ASSERT_NE(def, nullptr);
    QStringList names, marks;
    QVariantList values;
    for (const auto& c : def->columns) {
      const bool number = c.type == ColumnType::Double || c.type == ColumnType::Int32 || c.type == ColumnType::Int16;
      const bool riseText = b.index == 10 && (c.qname() == "漲價" || c.qname() == "固定價");
      // Text columns that may not be null need some value, or the insert below would fail. They
      // get "12345" too, though they aren't amounts.
      const bool requiredText = c.type == ColumnType::Text && (c.flags & db::ColumnDef::NotNull);
      if (!number && !riseText && !requiredText) continue;
      names << Dialect::quote(c.qname());
      marks << "?";
      // 12345 fits the smallest type used, Int16. Divided by 100 it is 123.45, which needs two
      // decimals, so one expected value serves buttons that round to 2, 3 or 4 places.
      values << (number ? QVariant(12345) : QVariant(QStringLiteral("12345")));
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(Dialect::quote(b.table), names.join(','), marks.join(',')),
         values);
    auto done = rescaleTable(db(), b.index);
    ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
    EXPECT_EQ(*done, 1);
    for (const auto& c : def->columns) {
      // Text columns are looked at for button 10 only, because its amounts are texts. For the
      // other buttons just the numeric columns are compared.
      if (c.type != ColumnType::Double && c.type != ColumnType::Int32 && c.type != ColumnType::Int16 &&
          !(b.index == 10 && c.type == ColumnType::Text))
        continue;
      const auto named =
          std::find_if(b.columns.begin(), b.columns.end(), [&](const RescaleColumn& r) { return r.name == c.qname(); });
      const QVariant v = read(b.table, c.qname());
      SCOPED_TRACE(c.qname().toStdString());
      if (named == b.columns.end()) {
        // Text columns that the insert left out are null here and have nothing to compare. A named
        // column has no such way out: a null there reads as 0 and fails.
        if (!v.isNull()) {
          EXPECT_EQ(v.toDouble(), 12345);
        }
      } else if (named->kind == RescaleColumn::SetHundred) {
        EXPECT_EQ(v.toDouble(), 100);
      } else if (named->kind == RescaleColumn::AmountText) {
        EXPECT_EQ(v.toString(), QStringLiteral("123.45"));
      } else {
        // The comparison is exact: the stored double must be the one closest to 123.45, with no
        // remainder from the division.
        EXPECT_EQ(v.toDouble(), 123.45);
      }
    }
  }
}

TEST_P(MoneyRescaleTest, WorkedValuesRoundHalfEvenToTheButtonsPlaces) {
  struct Case {
    int button;
    const char* table;
    const char* column;
    double stored;
    double expected;
  };
  // The decimals differ by button. 87.654 becomes 0.87654 and keeps four places as 0.8765, while
  // 6.25 becomes 0.0625, a true half, and keeps three as 0.062.
  const Case cases[] = {
      {1, "下注資料", "下注金額", 350, 3.5},
      {1, "下注資料", "反轉金額", 12.5, 0.12},  // 0.125 is a true half: to even
      {2, "客戶資料", "二星A", 87.654, 0.8765},
      {2, "客戶資料", "樂翻天D", 3.125, 0.0312},
      {11, "降倍", "二星", 987.5, 9.875},
      {11, "降倍", "三星", 6.25, 0.062},
      {7, "收付記錄", "金額", 1, 0.01},
      {13, "應收應付", "應收應付", -12345.6, -123.46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    exec(QStringLiteral("DELETE FROM %1").arg(Dialect::quote(c.table)));
    // A customer row also gets 二星 80 and 樂翻天 55, so that the checks below can tell a column that
    // is kept from one that is set to 100.
    if (QString(c.table) == "客戶資料")
      exec(QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", %1, \"二星\", \"樂翻天\") "
                          "VALUES ('1', ?, 80, 55)")
               .arg(Dialect::quote(c.column)),
           {c.stored});
    else
      exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(Dialect::quote(c.table), Dialect::quote(c.column)),
           {c.stored});
    ASSERT_TRUE(rescaleTable(db(), c.button).ok());
    EXPECT_EQ(read(c.table, c.column).toDouble(), c.expected);
    if (c.button == 2) {
      EXPECT_EQ(read(c.table, "樂翻天").toDouble(), 100);  // whatever it held
      EXPECT_EQ(read(c.table, "二星").toDouble(), 80);     // take percentages stay
    }
  }
}

// Many rows of one table in one press, with the values where roundings part: true binary
// halves go to even, decimal "halves" that are not binary halves go to the nearer side,
// negatives mirror, nulls stay. The same stored values on either database.
TEST_P(MoneyRescaleTest, EdgeValuesOfManyRowsRoundAlikeOnEitherDatabase) {
  struct Case {
    double stored;
    double expected;
  };
  struct Table {
    int button;
    const char* table;
    const char* column;
    const char* untouched;  // a rescaled column left null in every row
    std::vector<Case> cases;
  };
  // 12.5 gives 0.125 and goes down to 0.12, while 37.5 gives 0.375 and goes up to 0.38: both are
  // exact in binary and go to the even digit. 2.5 gives 0.025, which a double holds slightly above
  // the half, so it becomes 0.03. The large amounts show that no digits are lost on the way.
  const Table tables[] = {
      {1,
       "下注資料",
       "下注金額",
       "中獎金額",
       {{12.5, 0.12},
        {-12.5, -0.12},
        {37.5, 0.38},
        {-37.5, -0.38},
        {1.5, 0.01},  // 0.015 is held a little below its half
        {-1.5, -0.01},
        {2.5, 0.03},  // 0.025 a little above
        {0.5, 0.01},
        {-0.5, -0.01},
        {-0.001, 0},
        {0, 0},
        {350, 3.5},
        {123456789.5, 1234567.9},
        {98765432101.5, 987654321.01},
        {150000000000000, 1500000000000}}},
      {2,
       "客戶資料",
       "樂翻天A",
       "樂翻天B",
       {{3.125, 0.0312}, {-3.125, -0.0312}, {3.375, 0.0338}, {87.654, 0.8765}, {0.015, 0.0001}, {1234.56785, 12.3457}}},
      {11, "降倍", "二星", "三星", {{6.25, 0.062}, {-6.25, -0.062}, {0.15, 0.002}, {987.5, 9.875}, {1.05, 0.011}}},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.table);
    const QString table = Dialect::quote(t.table), column = Dialect::quote(t.column);
    // The last row holds null in both columns.
    for (size_t i = 0; i <= t.cases.size(); ++i) {
      // Makes a null that still has the type Double, so that it is bound as a missing number.
      const QVariant stored = i < t.cases.size() ? QVariant(t.cases[i].stored) : QVariant(QMetaType(QMetaType::Double));
      if (QString(t.table) == "客戶資料")
        exec(QStringLiteral("INSERT INTO %1 (\"編號\", %2, %3) VALUES (?, ?, NULL)")
                 .arg(table, column, Dialect::quote(t.untouched)),
             {QStringLiteral("C%1").arg(i), stored});
      else
        exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, NULL)").arg(table, column, Dialect::quote(t.untouched)),
             {stored});
    }
    auto done = rescaleTable(db(), t.button);
    ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
    // The extra one is the row of nulls: it counts as handled although its values stay null.
    EXPECT_EQ(*done, static_cast<int>(t.cases.size()) + 1);
    // 序號 follows the order of the inserts, so the rows come back in step with the cases, the null
    // row last.
    auto q = db::exec(
        db(),
        QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY \"序號\"").arg(column, Dialect::quote(t.untouched), table));
    ASSERT_TRUE(q.ok());
    for (const Case& c : t.cases) {
      ASSERT_TRUE(q->next());
      EXPECT_EQ(q->value(0).toDouble(), c.expected) << c.stored;
      EXPECT_TRUE(q->value(1).isNull()) << c.stored;
    }
    ASSERT_TRUE(q->next());
    EXPECT_TRUE(q->value(0).isNull());
  }
}

// Rise texts: the leading number of the text (blanks inside it ignored, 0 when there is none).
TEST_P(MoneyRescaleTest, RiseTextsKeepTheirLeadingNumberRescaled) {
  struct Case {
    const char* stored;  // null: a null text
    const char* expected;
  };
  // "12 34" reads as 1234 and gives 12.34. "1.5元" stops at the letter, so 0.015 rounds to 0.01;
  // "3.5+2" isn't added up but read as 3.5, so 0.035 rounds to 0.04. The comma ends a number too,
  // which makes "100,200" count as 100.
  const Case cases[] = {
      {"250", "2.5"},   {"12 34", "12.34"}, {"-250", "-2.5"}, {"1.5元", "0.01"},  {"3.5+2", "0.04"},
      {"100,200", "1"}, {"abc", "0"},       {"", ""},         {nullptr, nullptr},
  };
  for (const Case& c : cases)
    exec(QStringLiteral("INSERT INTO \"車漲\" (\"漲價\", \"固定價\") VALUES (?, '0')"),
         {c.stored ? QVariant(QString::fromUtf8(c.stored)) : QVariant(QMetaType(QMetaType::QString))});
  ASSERT_TRUE(rescaleTable(db(), 10).ok());
  auto q = db::exec(db(), QStringLiteral("SELECT \"漲價\" FROM \"車漲\" ORDER BY \"序號\""));
  ASSERT_TRUE(q.ok());
  for (const Case& c : cases) {
    ASSERT_TRUE(q->next());
    SCOPED_TRACE(c.stored ? c.stored : "null");
    if (!c.expected) {
      EXPECT_TRUE(q->value(0).isNull());
      continue;
    }
    // An empty text must come back empty, not null. toString would give "" for both, so this is
    // checked separately.
    EXPECT_FALSE(q->value(0).isNull());
    EXPECT_EQ(q->value(0).toString(), QString::fromUtf8(c.expected));
  }
}

TEST_P(MoneyRescaleTest, EmptyAndNullValuesStayAndTwoPressesDivideTwice) {
  exec(QStringLiteral("INSERT INTO \"車漲\" (\"漲價\", \"固定價\") VALUES ('250', '')"));
  exec(QStringLiteral("INSERT INTO \"車漲\" (\"漲價\", \"固定價\") VALUES (NULL, 'x7')"));
  exec(QStringLiteral("INSERT INTO \"降倍\" (\"二星\", \"三星\") VALUES (NULL, 5000)"));
  ASSERT_TRUE(rescaleTable(db(), 10).ok());
  // The lowest 序號 is the first row inserted and the highest the second, which is how the two rows
  // are told apart here.
  EXPECT_EQ(read("車漲", "漲價", "\"序號\" = (SELECT MIN(\"序號\") FROM \"車漲\")").toString(), "2.5");
  const QVariant empty = read("車漲", "固定價", "\"序號\" = (SELECT MIN(\"序號\") FROM \"車漲\")");
  EXPECT_FALSE(empty.isNull());
  EXPECT_EQ(empty.toString(), "");
  EXPECT_TRUE(read("車漲", "漲價", "\"序號\" = (SELECT MAX(\"序號\") FROM \"車漲\")").isNull());
  // 'x7' doesn't begin with a number, so it counts as 0 and the text is replaced, unlike an empty
  // or null one.
  EXPECT_EQ(read("車漲", "固定價", "\"序號\" = (SELECT MAX(\"序號\") FROM \"車漲\")").toString(), "0");
  ASSERT_TRUE(rescaleTable(db(), 11).ok());
  ASSERT_TRUE(rescaleTable(db(), 11).ok());
  EXPECT_TRUE(read("降倍", "二星").isNull());
  // Two presses: 5000 becomes 50, then 0.5. Nothing remembers that a table has already been
  // rescaled.
  EXPECT_EQ(read("降倍", "三星").toDouble(), 0.5);
  auto none = rescaleTable(db(), 1);
  ASSERT_TRUE(none.ok());
  // An empty table is a success with 0 rows, not an error.
  EXPECT_EQ(*none, 0);
}

TEST_P(MoneyRescaleTest, SameRowsWithoutKeyAreEachChangedOnce) {
  // 賠倍率表 has no key column; two rows alike in every rescaled value (set 1 of two games,
  // since a game has one set per number) must both be divided once.
  for (const char* game : {"今彩539", "天天樂"})
    exec(QStringLiteral("INSERT INTO \"賠倍率表\" (\"編號\", \"種類\", \"二星\") "
                        "VALUES (1, '%1', 5300)")
             .arg(QString::fromUtf8(game)));
  ASSERT_TRUE(rescaleTable(db(), 12).ok());
  // An update that found its rows by their old values could hit both rows on each pass and leave
  // 0.53. Two rows at exactly 53 show one division each.
  EXPECT_EQ(test::countRows(db(), "SELECT COUNT(*) FROM \"賠倍率表\" WHERE \"二星\" = 53"), 2);
}

// More rows than are read or written at a time: each is divided once.
TEST_P(MoneyRescaleTest, ManyRowsAreEachChangedOnce) {
  constexpr int Rows = 2345;
  {
    // One transaction around the inserts avoids a commit for each of the 2345 rows.
    db::Transaction tx(db());
    for (int i = 1; i <= Rows; ++i)
      exec(QStringLiteral("INSERT INTO \"收倍率表\" (\"編號\", \"二星\") VALUES (?, ?)"), {i, i * 100 + 50});
    ASSERT_TRUE(tx.commit());
  }
  auto done = rescaleTable(db(), 9);
  ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
  EXPECT_EQ(*done, Rows);
  // Row i holds i * 100 + 50 and must end as i + 0.5, so row 3 goes from 350 to 3.5. Each result
  // is tied to its own 編號, and a row missed or divided twice drops out of the count.
  EXPECT_EQ(test::countRows(db(), "SELECT COUNT(*) FROM \"收倍率表\" WHERE \"二星\" = \"編號\" + 0.5"), Rows);
}

// On the server another station may change a row the rescale has read and not yet written
// (texts go row by row): the run stops and changes nothing.
TEST(maintRescaleOnServer, ARowAnotherStationChangesMeanwhileStopsTheRun) {
  TOVAK_NEED_SERVER();
  test::MaintContext m(db::Profile::Server);
  ASSERT_TRUE(db::execute(m.main(), "DELETE FROM \"車漲\""));
  for (int i = 1; i <= 3; ++i)
    ASSERT_TRUE(db::execute(m.main(), "INSERT INTO \"車漲\" (\"順序\", \"漲價\") VALUES (?, '7000')", {i}));
  // A second connection is needed because a change made through the run's own connection would be
  // part of that run.
  auto other = test::openAnotherConnection(*m.mainDb);
  ASSERT_TRUE(other);
  bool changed = false;
  // The callback gets the number of rows done so far. After row 1, row 3 has been read but not yet
  // written, which is the moment the other station has to step in.
  auto done = rescaleTable(m.main(), 10, [&](int row, int) {
    if (row != 1 || changed) return;
    changed = true;
    // Changes 固定價 and leaves 漲價 alone: a change to either text of the row must stop the run.
    ASSERT_TRUE(db::execute(**other, "UPDATE \"車漲\" SET \"固定價\" = '1' WHERE \"順序\" = 3"));
  });
  ASSERT_FALSE(done.ok());
  EXPECT_TRUE(done.error().message.contains(QStringLiteral("已被變更,未修改任何資料")))
      << done.error().message.toStdString();
  // Row 1 was already written when the run stopped, so three undivided texts show that it was
  // rolled back too.
  EXPECT_EQ(test::countRows(m.main(), "SELECT COUNT(*) FROM \"車漲\" WHERE \"漲價\" = '7000'"), 3);
}

// The tables with indexes of their own: after a run every index and key stands as before, and
// every row is divided.
TEST_P(MoneyRescaleTest, TheTablesIndexesAndKeysStandAsBeforeTheRun) {
  // The amounts are 150, 250 and 350, so they end as 1.5, 2.5 and 3.5, the values counted below.
  for (int i = 1; i <= 3; ++i) {
    exec(QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"時間\", \"期別\", \"種類\", \"客戶姓名\", \"下注金額\") "
                        "VALUES (?, '115/01/02', '115001', '今彩539', '甲', ?)"),
         {QStringLiteral("B%1").arg(i), i * 100 + 50});
    exec(QStringLiteral("INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原編號\", \"應收應付\") "
                        "VALUES ('今彩539', ?, 'A1', ?)"),
         {QStringLiteral("11500%1").arg(i), i * 100 + 50});
  }
  const struct {
    int button;
    const char* table;
    const char* amount;
  } cases[] = {{1, "下注資料", "下注金額"}, {8, "收付累計", "應收應付"}};
  for (const auto& c : cases) {
    const QString table = QString::fromUtf8(c.table);
    const QStringList before = test::indexDefinitions(db(), table);
    // Without an index to begin with, the comparison after the run would hold for two empty lists
    // and prove nothing.
    ASSERT_FALSE(before.isEmpty()) << c.table;
    auto done = rescaleTable(db(), c.button);
    ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
    EXPECT_EQ(*done, 3) << c.table;
    EXPECT_EQ(test::indexDefinitions(db(), table), before) << c.table;
    EXPECT_EQ(test::countRows(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN (1.5, 2.5, 3.5)")
                                        .arg(Dialect::quote(table), Dialect::quote(QString::fromUtf8(c.amount)))),
              3)
        << c.table;
  }
}

// The server's bets, more than a statement changes in no time, and a second station.
class MoneyRescaleBetsOnServer : public ::testing::Test {
 protected:
  // Enough rows for the run to take noticeable time. The expected counts use this constant too, so
  // it can be changed in one place.
  static constexpr int Bets = 20000;
  void SetUp() override {
    TOVAK_NEED_SERVER();
    m = std::make_unique<test::MaintContext>(db::Profile::Server);
    // Bet g is numbered 'B' plus g and holds g * 100 + 50, so B7 holds 750. The names repeat every
    // 50 bets: 甲7 belongs to bets 7, 57, 107 and so on.
    ASSERT_TRUE(
        db::execute(m->main(), QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"時間\", \"期別\", \"種類\", "
                                              "\"客戶編號\", \"客戶姓名\", \"下注金額\") "
                                              "SELECT 'B' || g, '115/01/02', '115001', '今彩539', 'C' || (g % 50), "
                                              "'甲' || (g % 50), g * 100 + 50 FROM generate_series(1, %1) g")
                                   .arg(Bets)));
    // Taken before a run, as the definitions that must stand again afterwards.
    indexes = test::indexDefinitions(m->main(), QStringLiteral("下注資料"));
  }
  db::Database& db() { return m->main(); }
  // The bets stand as stored: every amount undivided, every index and key in place.
  void expectUnchanged() {
    // Works out each amount from the bet's own number: SUBSTR from 2 drops the 'B', so B7 must
    // still hold 750. One divided bet is enough to miss the count.
    EXPECT_EQ(test::countRows(db(),
                              "SELECT COUNT(*) FROM \"下注資料\" WHERE \"下注金額\" = "
                              "CAST(SUBSTR(\"編號\", 2) AS INTEGER) * 100 + 50"),
              Bets);
    EXPECT_EQ(test::indexDefinitions(db(), QStringLiteral("下注資料")), indexes);
  }
  std::unique_ptr<test::MaintContext> m;
  QStringList indexes;
};

// The run needs the bets to itself: a station that holds one, or a statement bound that runs out
// late in the run (as the indexes are made again), ends it in the program's words with nothing
// changed.
TEST_F(MoneyRescaleBetsOnServer, AWaitThatRunsOutEndsTheRunInWordsWithNothingChanged) {
  const struct {
    const char* what;
    bool anotherStationHoldsABet;
    bool boundRunsOutAfterTheUpdate;
    QString words;
  } cases[] = {
      {"another station's change of a bet", true, false, db::StationBusy},
      {"the statement bound", false, true, db::StatementTooLong},
  };
  for (const auto& c : cases) {
    db::ServerBounds bounds;
    // Keeps the wait for the other station's lock short, so the first case ends soon with
    // StationBusy.
    bounds.lockWaitMs = 300;
    ASSERT_TRUE(db().setBounds(bounds));
    // Optional, because only the first case has another station hold a bet. In the second nothing
    // is locked and the time bound alone ends the run.
    std::optional<test::HeldLock> held;
    if (c.anotherStationHoldsABet)
      held.emplace(m->mainDb->schema, "UPDATE \"下注資料\" SET \"備註\" = 'x' WHERE \"編號\" = 'B7'", 2000);
    // Runs inside rescaleTable, once the update has reported progress. Cutting the bound to 1 ms
    // here lets the update finish and makes a later statement of the same run fail.
    auto done = rescaleTable(db(), 1, [&](int, int) {
      if (!c.boundRunsOutAfterTheUpdate) return;
      db::ServerBounds tight = bounds;
      tight.longJobMs = 1;
      ASSERT_TRUE(db().setBounds(tight));
    });
    // The other station lets go before the rows are checked, so that its lock doesn't outlast the
    // case.
    held.reset();
    // The default bounds must be back before the checks, or counting 20000 bets could itself run
    // into the 1 ms bound. The next case also starts from them.
    ASSERT_TRUE(db().setBounds(db::ServerBounds{}));
    ASSERT_FALSE(done.ok()) << c.what;
    EXPECT_EQ(done.error().message, c.words) << c.what;
    expectUnchanged();
  }
}

// Meanwhile the bets are the run's alone: another station's read waits its bound and is told in
// words; after the run it reads the divided amounts.
TEST_F(MoneyRescaleBetsOnServer, AnotherStationsReadMeanwhileIsToldInWords) {
  auto other = test::openAnotherConnection(*m->mainDb);
  ASSERT_TRUE(other);
  db::ServerBounds bounds;
  bounds.lockWaitMs = 300;
  // Set on the other station's connection, not the run's: the reader is the one that must give up
  // waiting.
  ASSERT_TRUE((*other)->setBounds(bounds));
  // Bet 7 holds 750 and becomes 7.5, and no other bet ends at that amount. The count is therefore
  // 1 after the run and would be 0 on undivided bets.
  const QString read =
      QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"客戶姓名\" = '甲7' AND \"下注金額\" = 7.5");
  // Stays empty if the callback is never called, so the check below can tell a read that failed
  // from one that never ran.
  std::optional<Result<QVariant>> meanwhile;
  auto done = rescaleTable(db(), 1, [&](int, int) { meanwhile = db::scalar(**other, read); });
  ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
  ASSERT_TRUE(meanwhile);
  ASSERT_FALSE(meanwhile->ok());
  EXPECT_EQ(meanwhile->error().message, db::StationBusy);
  auto after = db::scalar(**other, read);
  ASSERT_TRUE(after.ok()) << after.error().message.toStdString();
  EXPECT_EQ(after->toInt(), 1);
  EXPECT_EQ(test::indexDefinitions(db(), QStringLiteral("下注資料")), indexes);
}

TEST_P(MoneyRescaleTest, ScreenRunsAButtonAndShowsProgress) {
  // 下_下注金額 is one of the button's columns and goes from 900 to 9. 下單量 isn't, and must keep its 7.
  for (int i = 0; i < 3; ++i)
    exec(QStringLiteral("INSERT INTO \"應收應付\" (\"下單量\", \"下_下注金額\") VALUES (7, 900)"));
  ui::Form1 screen(m->main());
  widgets::MessageRecorder messages(&screen);
  EXPECT_EQ(screen.windowTitle(), "Form1");
  EXPECT_EQ(screen.Label1->text(), "0/0");
  // Command1 .. Command13; only 2 and 9 to 13 start enabled.
  const bool enabled[] = {false, false, true, false, false, false, false, false, false, true, true, true, true, true};
  // The array has an unused entry at index 0, so that it can be read with the button's own number.
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(screen.Command[i]->isEnabled(), enabled[i]) << i;
  // The run is over when click returns, so the label, the bar and the rows can be checked at once.
  screen.Command[13]->click();
  EXPECT_EQ(screen.Label1->text(), "3/3");
  EXPECT_EQ(screen.ProgressBar1->value(), 3);
  EXPECT_EQ(screen.ProgressBar1->maximum(), 3);
  // A run that succeeds shows no message; the label and the progress bar are the only signs of it.
  EXPECT_EQ(messages.shown.size(), 0u);
  EXPECT_EQ(test::countRows(db(),
                            "SELECT COUNT(*) FROM \"應收應付\" WHERE \"下_下注金額\" = 9 "
                            "AND \"下單量\" = 7"),
            3);
  // The button is usable again after its run, so a second press would divide the amounts once
  // more.
  EXPECT_TRUE(screen.Command[13]->isEnabled());
}

TEST(maintRescaleOnSqlite, UnreadableValueLeavesEveryRowAsItWas) {
  test::MaintContext m(db::Profile::Embedded);
  ASSERT_TRUE(db::execute(m.main(), "DELETE FROM \"收倍率表\""));
  ASSERT_TRUE(db::execute(m.main(), "INSERT INTO \"收倍率表\" (\"編號\", \"二星\") VALUES (1, 7000)"));
  // SQLite keeps a text where a number belongs.
  ASSERT_TRUE(db::execute(m.main(), "INSERT INTO \"收倍率表\" (\"編號\", \"二星\") VALUES (2, 'abc')"));
  ui::Form1 screen(m.main());
  widgets::MessageRecorder messages(&screen);
  screen.Command[9]->click();
  EXPECT_EQ(messages.lastCaption(), QStringLiteral("錯誤"));
  // Row 1 could be read and divided, yet it keeps 7000: one bad value in row 2 undoes the run for
  // the whole table.
  EXPECT_EQ(test::value(m.main(), "SELECT \"二星\" FROM \"收倍率表\" WHERE \"編號\" = 1").toDouble(), 7000);
}

TEST(maintRescaleOnSqlite, TableOfAnotherLayoutIsRefused) {
  test::MaintContext m(db::Profile::Embedded);
  ASSERT_TRUE(db::execute(m.main(), "DROP TABLE \"收付記錄\""));
  // The new table still has a column 金額, but not at the place the button expects. A matching name
  // alone isn't enough for the run to start.
  ASSERT_TRUE(db::execute(m.main(), "CREATE TABLE \"收付記錄\" (\"序號\" INTEGER, \"金額\" REAL)"));
  ASSERT_TRUE(db::execute(m.main(), "INSERT INTO \"收付記錄\" VALUES (1, 500)"));
  EXPECT_FALSE(rescaleTable(m.main(), 7).ok());
  // The refusal comes before any change, so 500 doesn't become 5.
  EXPECT_EQ(test::value(m.main(), "SELECT \"金額\" FROM \"收付記錄\"").toDouble(), 500);
}

// Covers the MoneyRescaleTest cases only. The other tests here pick their profile themselves or
// need no database.
INSTANTIATE_TEST_SUITE_P(maint, MoneyRescaleTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::app
