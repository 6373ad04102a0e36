// A statement run for many rows: on SQLite through the connection's own handle, on the server
// through Qt. Both store the same values and share the connection's transaction.
#include <gtest/gtest.h>

#include <QHash>

#include <bit>
#include <iterator>
#include <optional>

#include "db/BulkStatement.h"
#include "db/Query.h"
#include "support/TestDb.h"

namespace tovak::db {
namespace {

class BulkStatementDb : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
  }
  void insert(const QString& serial) {
    ASSERT_TRUE(
        execute(**t, QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"備註\") VALUES (?, 'old')"), {serial}));
  }
  // 備註 (with "null" for NULL), 下注金額 (likewise) of the row.
  std::pair<QString, QString> row(const QString& serial) {
    auto q = exec(**t, QStringLiteral("SELECT \"備註\", \"下注金額\" FROM \"下注資料\" WHERE \"編號\" = ?"), {serial});
    EXPECT_TRUE(q);
    if (!q || !q->next()) return {QStringLiteral("missing"), QString()};
    const auto shown = [](const QVariant& v) { return v.isNull() ? QStringLiteral("null") : v.toString(); };
    return {shown(q->value(0)), shown(q->value(1))};
  }
  std::unique_ptr<test::TestDb> t;
};

const QString Update = QStringLiteral("UPDATE \"下注資料\" SET \"備註\" = ?, \"下注金額\" = ? WHERE \"編號\" = ?");

TEST_P(BulkStatementDb, StoresEachRowsValuesAsQtWould) {
  struct Case {
    const char* serial;
    QString note;
    std::optional<double> stake;
    const char* storedNote;
    const char* storedStake;
  };
  const Case cases[] = {
      {"S1", QStringLiteral(""), 0.0, "", "0"},  // an empty text is not NULL
      {"S2", QString(), std::nullopt, "null", "null"},
      {"S3", QStringLiteral("二 300.00,2,"), 2.4, "二 300.00,2,", "2.4"},
      {"S4", QStringLiteral("x"), -1234567.125, "x", "-1234567.125"},
  };
  for (const Case& c : cases) insert(QString::fromUtf8(c.serial));
  auto s = BulkStatement::prepare(**t, Update);
  ASSERT_TRUE(s) << s.error().message.toStdString();
  for (const Case& c : cases) {
    (*s)->bindText(0, c.note);
    (*s)->bindNumber(1, c.stake);
    (*s)->bindText(2, QString::fromUtf8(c.serial));
    ASSERT_TRUE((*s)->run());
  }
  for (const Case& c : cases) {
    const auto [note, stake] = row(QString::fromUtf8(c.serial));
    EXPECT_EQ(note, QString::fromUtf8(c.storedNote)) << c.serial;
    EXPECT_EQ(stake, QString::fromUtf8(c.storedStake)) << c.serial;
  }
}

TEST_P(BulkStatementDb, RunsInsideTheConnectionsTransaction) {
  insert(QStringLiteral("S1"));
  {
    Transaction tx(**t);
    ASSERT_TRUE(tx.started());
    auto s = BulkStatement::prepare(**t, Update);
    ASSERT_TRUE(s);
    (*s)->bindText(0, QStringLiteral("new"));
    (*s)->bindNumber(1, 5.0);
    (*s)->bindText(2, QStringLiteral("S1"));
    ASSERT_TRUE((*s)->run());
    EXPECT_EQ(row(QStringLiteral("S1")).first, QStringLiteral("new"));
  }  // rolled back
  EXPECT_EQ(row(QStringLiteral("S1")), std::make_pair(QStringLiteral("old"), QStringLiteral("0")));
}

TEST_P(BulkStatementDb, FailuresSayWhyAndTheStatementGoesOn) {
  EXPECT_FALSE(BulkStatement::prepare(**t, QStringLiteral("UPDATE \"無此表\" SET \"x\" = ?")));
  insert(QStringLiteral("S1"));
  insert(QStringLiteral("S2"));
  auto s = BulkStatement::prepare(**t, QStringLiteral("UPDATE \"下注資料\" SET \"編號\" = ? WHERE \"編號\" = ?"));
  ASSERT_TRUE(s);
  (*s)->bindText(0, QStringLiteral("S2"));  // 編號 is unique
  (*s)->bindText(1, QStringLiteral("S1"));
  const Status clash = (*s)->run();
  ASSERT_FALSE(clash);
  EXPECT_FALSE(clash.error().message.isEmpty());
  (*s)->bindText(0, QStringLiteral("S3"));
  ASSERT_TRUE((*s)->run());
  EXPECT_EQ(row(QStringLiteral("S3")).first, QStringLiteral("old"));
}

// A text holding a control character reaches neither database, whichever statement binds it:
// the run is refused in words and the row keeps its text; the next run with a plain text stores.
TEST_P(BulkStatementDb, AControlCharacterInABoundTextIsRefusedInWords) {
  insert(QStringLiteral("S1"));
  auto plain = BulkStatement::prepare(**t, Update);
  auto byKey = BulkStatement::prepareUpdate(
      **t, QStringLiteral("下注資料"), {QStringLiteral("備註"), QStringLiteral("下注金額")}, QStringLiteral("編號"));
  ASSERT_TRUE(plain && byKey);
  for (BulkStatement* s : {plain->get(), byKey->get()}) {
    s->bindText(0, QStringLiteral("new") + QChar(0));
    s->bindNumber(1, 5.0);
    s->bindText(2, QStringLiteral("S1"));
    const Status refused = s->run();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, QStringLiteral("輸入的文字不可含控制字元,未讀取或儲存任何資料"));
    ASSERT_TRUE(s->finish());
    EXPECT_EQ(row(QStringLiteral("S1")).first, QStringLiteral("old"));
  }
  (*byKey)->bindText(0, QStringLiteral("new\r\n"));
  ASSERT_TRUE((*byKey)->run());
  ASSERT_TRUE((*byKey)->finish());
  EXPECT_EQ(row(QStringLiteral("S1")).first, QStringLiteral("new\r\n"));
}

// An update by key of more rows than the server's batch, with the values of the table above in
// turn: every row stores what a statement per row stores, the last partial batch included.
TEST_P(BulkStatementDb, AnUpdateByKeyStoresEveryRowAsOneStatementPerRow) {
  struct Case {
    QString note;
    std::optional<double> stake;
    const char* storedNote;
    const char* storedStake;
  };
  const Case cases[] = {
      {QStringLiteral(""), 0.0, "", "0"},
      {QString(), std::nullopt, "null", "null"},
      {QStringLiteral("二 300.00,2,"), 2.4, "二 300.00,2,", "2.4"},
      {QStringLiteral("x"), -1234567.125, "x", "-1234567.125"},
  };
  constexpr int Rows = 1203;
  {
    Transaction tx(**t);
    for (int i = 0; i < Rows; ++i) insert(QStringLiteral("S%1").arg(i));
    ASSERT_TRUE(tx.commit());
  }
  auto serials = exec(**t, QStringLiteral("SELECT \"序號\", \"編號\" FROM \"下注資料\""));
  ASSERT_TRUE(serials);
  QHash<QString, qint64> keyOf;
  while (serials->next()) keyOf.insert(serials->value(1).toString(), serials->value(0).toLongLong());
  {
    Transaction tx(**t);
    auto s = BulkStatement::prepareUpdate(**t, QStringLiteral("下注資料"),
                                          {QStringLiteral("備註"), QStringLiteral("下注金額")}, QStringLiteral("序號"));
    ASSERT_TRUE(s) << s.error().message.toStdString();
    // Every row but the one left alone in each hundred.
    for (int i = 0; i < Rows; ++i) {
      if (i % 100 == 99) continue;
      const Case& c = cases[i % 4];
      (*s)->bindText(0, c.note);
      (*s)->bindNumber(1, c.stake);
      (*s)->bindInteger(2, keyOf.value(QStringLiteral("S%1").arg(i)));
      ASSERT_TRUE((*s)->run());
    }
    ASSERT_TRUE((*s)->finish());
    ASSERT_TRUE(tx.commit());
  }
  for (int i = 0; i < Rows; ++i) {
    const Case& c = cases[i % 4];
    const auto stored = row(QStringLiteral("S%1").arg(i));
    const auto wanted = i % 100 == 99
                            ? std::make_pair(QStringLiteral("old"), QStringLiteral("0"))
                            : std::make_pair(QString::fromUtf8(c.storedNote), QString::fromUtf8(c.storedStake));
    ASSERT_EQ(stored, wanted) << i;
  }
}

// The server gathers the rows' values into one text per column: a value that means something
// there (a quote, a backslash, a brace, a comma, the word NULL, an edge of the doubles) is stored
// as it was bound, as one statement per row stores it.
TEST_P(BulkStatementDb, AnUpdateByKeyStoresEveryTextAndNumberAsBound) {
  struct Case {
    QString note;
    std::optional<double> stake;
  };
  const Case cases[] = {
      {QStringLiteral("say \"hi\""), 0.1 + 0.2},
      {QStringLiteral("C:\\dir\\"), 1e300},
      {QStringLiteral("{1,2}"), -4.9406564584124654e-324},
      {QStringLiteral("NULL"), 9007199254740993.0},
      {QStringLiteral(" a, b "), -2.5e-8},
      {QStringLiteral("\\\""), 123456789.123456789},
      {QStringLiteral("'單引號'"), std::nullopt},
  };
  const int n = static_cast<int>(std::size(cases));
  for (int i = 0; i < n; ++i) insert(QStringLiteral("S%1").arg(i));
  auto serials = exec(**t, QStringLiteral("SELECT \"序號\", \"編號\" FROM \"下注資料\""));
  ASSERT_TRUE(serials);
  QHash<QString, qint64> keyOf;
  while (serials->next()) keyOf.insert(serials->value(1).toString(), serials->value(0).toLongLong());
  auto s = BulkStatement::prepareUpdate(**t, QStringLiteral("下注資料"),
                                        {QStringLiteral("備註"), QStringLiteral("下注金額")}, QStringLiteral("序號"));
  ASSERT_TRUE(s) << s.error().message.toStdString();
  for (int i = 0; i < n; ++i) {
    (*s)->bindText(0, cases[i].note);
    (*s)->bindNumber(1, cases[i].stake);
    (*s)->bindInteger(2, keyOf.value(QStringLiteral("S%1").arg(i)));
    ASSERT_TRUE((*s)->run());
  }
  ASSERT_TRUE((*s)->finish());
  for (int i = 0; i < n; ++i) {
    auto q = exec(**t, QStringLiteral("SELECT \"備註\", \"下注金額\" FROM \"下注資料\" WHERE \"編號\" = ?"),
                  {QStringLiteral("S%1").arg(i)});
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), cases[i].note) << i;
    ASSERT_EQ(q->value(1).isNull(), !cases[i].stake) << i;
    if (cases[i].stake) {
      EXPECT_EQ(std::bit_cast<quint64>(q->value(1).toDouble()), std::bit_cast<quint64>(*cases[i].stake)) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, BulkStatementDb, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::db
