// Statements kept prepared per connection: each run binds its own values, a failed run leaves
// the statement usable, and a rolled-back transaction does not lose it.
#include <gtest/gtest.h>

#include <QSqlRecord>

#include <bit>
#include <optional>
#include <vector>

#include "db/ForwardRows.h"
#include "db/Prepared.h"
#include "db/Query.h"
#include "support/TestDb.h"

namespace tovak::db {
namespace {

// SetUp makes a test database for each test, so serials such as S1 can be used again from one test
// to the next.
class PreparedDb : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check a database
    // would still be made for a skipped test.
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
  }
  // Stays null when the test is skipped. The first star opens the pointer and the second gives the
  // Database that the calls take.
  std::unique_ptr<test::TestDb> t;
};

const QString Insert = QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"頁碼\") VALUES (?, ?)");
// The order by serial fixes the sequence of rows, so results can be compared as whole lists.
const QString ByPage = QStringLiteral("SELECT \"編號\" FROM \"下注資料\" WHERE \"頁碼\" >= ? ORDER BY \"編號\"");

TEST_P(PreparedDb, EachRunBindsItsOwnValues) {
  for (int page = 1; page <= 3; ++page)
    ASSERT_TRUE(executePrepared(**t, Insert, {QStringLiteral("S%1").arg(page), page}));
  struct Case {
    int fromPage;
    int maxRows;
    QStringList serials;
  };
  // A limit of -1 reads all the rows. {2, 1} matches pages 2 and 3 but returns only S2, and the
  // run after it must start afresh although a matching row was left out. {4, -1} matches nothing
  // and must give an empty list, not an error.
  const Case cases[] = {
      {1, -1, {"S1", "S2", "S3"}}, {3, -1, {"S3"}}, {2, 1, {"S2"}}, {4, -1, {}}, {1, 2, {"S1", "S2"}}};
  for (const Case& c : cases) {
    auto rows = runPrepared(**t, ByPage, {c.fromPage}, c.maxRows);
    ASSERT_TRUE(rows) << c.fromPage;
    QStringList got;
    for (const auto& r : *rows) got << r.value(0).toString();
    EXPECT_EQ(got, c.serials) << c.fromPage << " " << c.maxRows;
  }
  EXPECT_EQ(scalarPrepared(**t, ByPage, {2})->toString(), QStringLiteral("S2"));
  // With no matching row the call still succeeds, and its value is an invalid QVariant.
  EXPECT_FALSE(scalarPrepared(**t, ByPage, {9})->isValid());
}

TEST_P(PreparedDb, FailedRunAndRollbackLeaveTheStatementUsable) {
  ASSERT_TRUE(executePrepared(**t, Insert, {QStringLiteral("S1"), 1}));
  EXPECT_FALSE(executePrepared(**t, Insert, {QStringLiteral("S1"), 2}));  // the unique serial
  {
    // This transaction is never committed, so leaving the block takes back the first S2 as well as
    // the refused second one.
    Transaction tx(**t);
    ASSERT_TRUE(tx.started());
    ASSERT_TRUE(executePrepared(**t, Insert, {QStringLiteral("S2"), 2}));
    EXPECT_FALSE(executePrepared(**t, Insert, {QStringLiteral("S2"), 3}));
  }  // rolled back
  ASSERT_TRUE(executePrepared(**t, Insert, {QStringLiteral("S3"), 3}));
  // Page 0 lies below every stored page, so the list shows the whole table: S1 from before the
  // failures, no S2, and S3 inserted by the same statement afterwards.
  auto rows = runPrepared(**t, ByPage, {0});
  ASSERT_TRUE(rows);
  QStringList got;
  for (const auto& r : *rows) got << r.value(0).toString();
  EXPECT_EQ(got, (QStringList{"S1", "S3"}));
}

// Each kind of value is stored as Qt's driver stores it: a null text is NULL, an empty text
// is '' and not NULL, and records and bare rows read back the same.
TEST_P(PreparedDb, ValuesAreStoredAsTheDriverStoresThem) {
  // A null and an empty QString compare equal, so readText alone could not tell them apart;
  // textIsNull holds that difference.
  struct Case {
    const char* what;
    QVariant text;
    QVariant stake;
    bool textIsNull;
    QString readText;
  };
  const Case cases[] = {
      {"null text", QVariant(QString()), 1.5, true, QString()},
      {"empty text", QVariant(QStringLiteral("")), 0.0, false, QStringLiteral("")},
      {"CJK text", QVariant(QStringLiteral("王小明,01+02")), -2.25, false, QStringLiteral("王小明,01+02")},
      {"null number", QVariant(QStringLiteral("x")), QVariant(QMetaType(QMetaType::Double)), false,
       QStringLiteral("x")},
  };
  const QString insert =
      QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"資料\", \"下注金額\", \"收付款與否\") VALUES (?, ?, ?, ?)");
  // The database itself reports NULL as 1 or 0, so the check does not rest on how a null value is
  // converted on its way back.
  const QString read = QStringLiteral(
      "SELECT \"資料\", CASE WHEN \"資料\" IS NULL THEN 1 ELSE 0 END, \"下注金額\", "
      "CASE WHEN \"下注金額\" IS NULL THEN 1 ELSE 0 END FROM \"下注資料\" WHERE \"編號\" = ?");
  int n = 0;
  for (const Case& c : cases) {
    const QString serial = QStringLiteral("V%1").arg(++n);
    ASSERT_TRUE(executePrepared(**t, insert, {serial, c.text, c.stake, true})) << c.what;
    auto values = runPreparedValues(**t, read, {serial});
    auto records = runPrepared(**t, read, {serial});
    ASSERT_TRUE(values && records) << c.what;
    ASSERT_EQ(values->size(), 1u) << c.what;
    ASSERT_EQ(records->size(), 1u) << c.what;
    const QVariantList& v = values->front();
    EXPECT_EQ(v[1].toInt() == 1, c.textIsNull) << c.what;
    EXPECT_EQ(v[0].toString(), c.readText) << c.what;
    EXPECT_EQ(v[3].toInt() == 1, c.stake.isNull()) << c.what;
    // A null number would convert to 0.0, so the amount is compared only where one was stored.
    if (!c.stake.isNull()) {
      EXPECT_DOUBLE_EQ(v[2].toDouble(), c.stake.toDouble()) << c.what;
    }
    for (int i = 0; i < v.size(); ++i) EXPECT_EQ(records->front().value(i), v[i]) << c.what << " column " << i;
  }
}

// Rows read front to back give every value as the driver's own query does, of the rows the
// bound values choose, whatever became of the values after the open. A number or text cell is
// read straight from the row on both profiles (a bool, or a text in a number column, is not).
TEST_P(PreparedDb, ForwardRowsGiveTheDriversValues) {
  const QString insert = QStringLiteral(
      "INSERT INTO \"下注資料\" (\"編號\", \"資料\", \"下注金額\", \"頁碼\", \"客戶編號\", \"互碰\") "
      "VALUES (?, ?, ?, ?, ?, ?)");
  struct Row {
    const char* serial;
    QVariant text;
    QVariant stake;
    int page;
    const char* customer;
  };
  // F4 alone belongs to another customer, so a wrongly bound customer shows in the rows. 0.1 + 0.2
  // is 0.30000000000000004, not 0.3; 5e-324 is the smallest positive double, and F9 holds the
  // lowest finite one.
  const Row rows[] = {
      {"F1", QVariant(QString()), 1.5, 1, "王"},
      {"F2", QVariant(QStringLiteral("")), QVariant(QMetaType(QMetaType::Double)), 2, "王"},
      {"F3", QVariant(QStringLiteral("王小明,01+02")), -2.25, 3, "王"},
      {"F4", QVariant(QStringLiteral("x")), 7.0, 4, "李"},
      // A number column holding a text, which only the embedded file keeps.
      {"F5", QVariant(QStringLiteral("y")), (*t)->isEmbedded() ? QVariant(QStringLiteral("abc")) : QVariant(9.5), 5,
       "王"},
      // Numbers whose nearest double needs every digit the server writes.
      {"F6", QVariant(QStringLiteral("z")), 0.1 + 0.2, -6, "王"},
      {"F7", QVariant(QStringLiteral("z")), 123456789012.345, 7, "王"},
      {"F8", QVariant(QStringLiteral("z")), 5e-324, 8, "王"},
      {"F9", QVariant(QStringLiteral("z")), -1.7976931348623157e308, 9, "王"},
  };
  for (const Row& r : rows)
    ASSERT_TRUE(execute(
        **t, insert,
        {QString::fromUtf8(r.serial), r.text, r.stake, r.page, QString::fromUtf8(r.customer), r.page % 2 == 0}));
  struct Read {
    const char* what;
    QString sql;
    QVariantList values;
    size_t rows;
  };
  // The lowest page is -6, so the bound of -9 lets all nine rows through. The customer then leaves
  // eight for the first read, while the second folds all nine into one row of computed values.
  const Read reads[] = {
      {"the rows",
       QStringLiteral("SELECT \"編號\", \"資料\", \"下注金額\", \"頁碼\", \"互碰\" FROM \"下注資料\" WHERE "
                      "\"客戶編號\" = ? AND \"頁碼\" >= ? ORDER BY \"編號\""),
       {QStringLiteral("王"), -9},
       8},
      {"their sums",
       QStringLiteral("SELECT COUNT(*), SUM(CAST(\"頁碼\" AS BIGINT)), SUM(\"頁碼\"), MAX(\"頁碼\") * 0.5, "
                      "MIN(\"客戶編號\") FROM \"下注資料\" WHERE \"頁碼\" >= ?"),
       {-9},
       1},
  };
  for (const Read& read : reads) {
    SCOPED_TRACE(read.what);
    std::vector<QVariantList> expected;
    int columns = 0;
    {
      // The driver's rows are copied out and its query ends with this block, before ForwardRows
      // opens on the same connection.
      auto q = execForwardOnly(**t, read.sql, read.values);
      ASSERT_TRUE(q);
      columns = q->record().count();
      while (q->next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i) row << q->value(i);
        expected.push_back(row);
      }
    }
    // Without the known count, two empty results would agree and the comparison would pass.
    ASSERT_EQ(expected.size(), read.rows);
    // The optional lets the open reader outlive the block in which its bound values are destroyed.
    std::optional<Result<ForwardRows>> got;
    {
      QVariantList values = read.values;
      got.emplace(ForwardRows::open(**t, read.sql, values));
      // Were the values read only after the open, the first read would look for the other customer
      // and find F4 alone instead of eight rows.
      values[0] = QStringLiteral("李");
    }
    ASSERT_TRUE(*got);
    ForwardRows& forward = **got;
    for (size_t n = 0; n < expected.size(); ++n) {
      ASSERT_TRUE(forward.next()) << "row " << n;
      for (int i = 0; i < columns; ++i) {
        const QVariant& want = expected[n][i];
        const QVariant have = forward.value(i);
        // Numbers of different types can compare equal as variants, so null and type are checked
        // apart from the value.
        EXPECT_EQ(have.isNull(), want.isNull()) << "row " << n << " column " << i;
        if (!want.isNull()) {
          EXPECT_EQ(have.typeId(), want.typeId()) << "row " << n << " column " << i;
        }
        EXPECT_EQ(have, want) << "row " << n << " column " << i;
        // The straight reads give the same, bit for bit.
        std::optional<double> number;
        const int type = want.typeId();
        const bool numeric = type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::ULongLong ||
                             type == QMetaType::Int;
        const bool readNumber = forward.numberAt(i, number);
        // A null cell counts as read whatever its type, and leaves the optional empty; false means
        // that the cell holds something other than a number.
        EXPECT_EQ(readNumber, numeric || want.isNull()) << "row " << n << " column " << i;
        if (readNumber) {
          EXPECT_EQ(number.has_value(), !want.isNull()) << "row " << n << " column " << i;
        }
        if (readNumber && number) {
          // Comparing bits also tells 0.0 from -0.0, which == does not. Whole numbers are compared
          // as doubles, so page -6 is expected as -6.0.
          EXPECT_EQ(std::bit_cast<quint64>(*number), std::bit_cast<quint64>(want.toDouble()))
              << "row " << n << " column " << i << ": " << *number << " against " << want.toDouble();
        }
        // The marker shows whether textAt wrote anything. On the embedded profile any null cell is
        // read as text; on the server a null is read so only when its column is text, so F2's
        // missing amount is refused there.
        QString text = QStringLiteral("not read");
        EXPECT_EQ(forward.textAt(i, text), type == QMetaType::QString || (want.isNull() && (*t)->isEmbedded()))
            << "row " << n << " column " << i;
        if (text != QStringLiteral("not read")) {
          EXPECT_EQ(text.isNull(), want.isNull()) << "row " << n << " column " << i;
          EXPECT_EQ(text, want.toString()) << "row " << n << " column " << i;
        }
      }
    }
    // The false from next() must mean the end of the rows, so failure() is asked as well.
    EXPECT_FALSE(forward.next());
    EXPECT_FALSE(forward.failure());
  }
  // A statement naming an unknown table must be refused at the open itself, before any row is
  // asked for.
  EXPECT_FALSE(ForwardRows::open(**t, QStringLiteral("SELECT * FROM \"無此表\" WHERE \"頁碼\" = ?"), {1}));
}

INSTANTIATE_TEST_SUITE_P(Profiles, PreparedDb, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::db
