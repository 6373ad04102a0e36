/*
 * Checks loading, editing, storing and resetting the ten take percentages kept for each party.
 * Most tests follow one path: load the rows, keep an untouched copy, change the other copy, then
 * pass both as a read/edited pair to the store and read the columns back. The pair lets the store
 * tell what this station changed from what another station changed since the read. Each test
 * starts from the three parties made in the fixture and runs once per database profile.
 */
#include "masterdata/TakePercents.h"

#include "masterdata/Customers.h"
#include "masterdata/MasterdataFixture.h"
#include "support/SecondConnection.h"

namespace tovak::masterdata {
namespace {

class TakePercentsTest : public test::MasterdataTest {
 protected:
  // B is inserted before A, so a load in insertion order would fail the ordering check in the
  // first test.
  void SetUp() override {
    test::MasterdataTest::SetUp();
    // A skip raised in the base SetUp ends only that function, so without this return the inserts
    // below would still run.
    if (IsSkipped()) return;
    party(QStringLiteral("B"), QStringLiteral("乙"), QStringLiteral("上組"));
    party(QStringLiteral("A"), QStringLiteral("甲"));
    party(QStringLiteral("C"), QStringLiteral("丙"), QStringLiteral("代理"));
  }
  QStringList stored(const QString& code) { return storedPercents(code); }
  static QStringList all(const char* v) { return QStringList(10, QString::fromUtf8(v)); }
};

TEST_P(TakePercentsTest, ApplyToTheCurrentPartyOnly) {
  auto rows = loadTakePercents(db());
  ASSERT_TRUE(rows.ok());
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ(rows->at(0).code, QStringLiteral("A"));  // ordered by 編號
  // The copy must be taken before the apply, which changes the row in place; otherwise both halves
  // of the pair would be equal and show no edit.
  const TakePercentRow read = rows->at(1);
  ASSERT_TRUE(ApplyTakePercentToCustomer(rows->at(1), QStringLiteral("50")).ok());
  ASSERT_TRUE(storeTakePercents(db(), {{read, rows->at(1)}}).ok());
  EXPECT_EQ(stored(QStringLiteral("B")), all("50"));
  EXPECT_EQ(stored(QStringLiteral("A")), all("100"));
  EXPECT_EQ(stored(QStringLiteral("C")), all("100"));
}

TEST_P(TakePercentsTest, AnEditStaysPendingAcrossPicks) {
  const auto read = *loadTakePercents(db());
  auto rows = read;
  rows[0].percents[3] = QStringLiteral("40");    // 全車 of A
  rows[2].percents[9] = QStringLiteral("12.5");  // 樂翻天 of C
  ASSERT_TRUE(storeTakePercents(db(), {{read[0], rows[0]}, {read[2], rows[2]}}).ok());
  QStringList a = all("100");
  a[3] = QStringLiteral("40");
  EXPECT_EQ(stored(QStringLiteral("A")), a);
  QStringList c = all("100");
  c[9] = QStringLiteral("12.5");
  EXPECT_EQ(stored(QStringLiteral("C")), c);
}

TEST_P(TakePercentsTest, BadPercentagesStoreNothing) {
  for (const char* bad : {"abc", "-1", "5%"}) {
    const auto read = *loadTakePercents(db());
    auto rows = read;
    // A good edit on A travels with the bad one on B. A still reading 100 afterwards shows that
    // one bad value stops the whole store, not just its own row.
    rows[0].percents[0] = QStringLiteral("60");
    rows[1].percents[5] = QString::fromUtf8(bad);
    EXPECT_FALSE(storeTakePercents(db(), {{read[0], rows[0]}, {read[1], rows[1]}}).ok()) << bad;
    EXPECT_FALSE(ApplyTakePercentToCustomer(rows[0], QString::fromUtf8(bad)).ok()) << bad;
    EXPECT_EQ(stored(QStringLiteral("A")), all("100")) << bad;
  }
}

TEST_P(TakePercentsTest, ResetAsksThenSetsEveryParty) {
  run(QStringLiteral("UPDATE \"客戶資料\" SET \"二星\" = 5, \"特尾\" = 6, \"樂翻天\" = 7"));
  QString caption;
  // The result has two layers: ok() says the call did not fail, and the value inside says whether
  // the operator agreed. Answering no is therefore a success holding false.
  auto no = ResetAllTakePercents(db(), [&](const QString&, const QString& c) {
    caption = c;
    return false;
  });
  ASSERT_TRUE(no.ok());
  EXPECT_FALSE(*no);
  EXPECT_EQ(caption, ResetCaption);
  EXPECT_EQ(stored(QStringLiteral("C"))[8], QStringLiteral("6"));
  auto yes = ResetAllTakePercents(db(), [](const QString&, const QString&) { return true; });
  ASSERT_TRUE(yes.ok());
  for (const char* code : {"A", "B", "C"}) EXPECT_EQ(stored(QString::fromUtf8(code)), all("100")) << code;
}

// Two stations on one party: station B read A's percentages before station A stored, then B
// stores its own 二星. B writes only what it changed; where A changed the same percentage since
// B read it, B's row is skipped and named, never stored over A's.
TEST_P(TakePercentsTest, AnotherStationsPercentagesAreNeitherUndoneNorOverwritten) {
  struct Case {
    const char* name;
    const char* aTwo;  // A's 二星, null: A leaves it
    const char* aThree;
    QStringList stored;  // 二星, 三星 of A after B's store
    QStringList skipped;
  } cases[] = {
      {"A changed 二星 too", "77", "75", {"77", "75"}, {"A 甲"}},
      {"A changed 三星 only", nullptr, "75", {"70", "75"}, {}},
      {"A stored B's value", "70", "75", {"70", "75"}, {}},
  };
  auto stationA = test::openAnotherConnection(*t);
  ASSERT_TRUE(stationA.ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one database, so both columns go back to 100 before each.
    run(QStringLiteral("UPDATE \"客戶資料\" SET \"二星\" = 100, \"三星\" = 100"));
    // Both stations read before either stores, so each holds 100 as the old value. In the first
    // case B wants 100 to 70 but finds 77, so its row is skipped; in the third it finds 70,
    // already the value it wants, and nothing is reported.
    const TakePercentRow readByB = loadTakePercents(db())->at(0);
    const TakePercentRow readByA = loadTakePercents(**stationA)->at(0);
    TakePercentRow byA = readByA;
    if (c.aTwo) byA.percents[0] = QString::fromUtf8(c.aTwo);
    byA.percents[1] = QString::fromUtf8(c.aThree);
    auto a = storeTakePercents(**stationA, {{readByA, byA}});
    ASSERT_TRUE(a.ok());
    EXPECT_TRUE(a->isEmpty());

    TakePercentRow byB = readByB;
    byB.percents[0] = QStringLiteral("70");
    auto b = storeTakePercents(db(), {{readByB, byB}});
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(*b, c.skipped);
    EXPECT_EQ(stored(QStringLiteral("A")).mid(0, 2), c.stored);
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, TakePercentsTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::masterdata
