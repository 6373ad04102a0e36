#include "masterdata/TakePercents.h"

#include "masterdata/Customers.h"
#include "masterdata/MasterdataFixture.h"

namespace tovak::masterdata {
namespace {

class TakePercentsTest : public test::MasterdataTest {
 protected:
  void SetUp() override {
    test::MasterdataTest::SetUp();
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
  ASSERT_TRUE(ApplyTakePercentToCustomer(rows->at(1), QStringLiteral("50")).ok());
  ASSERT_TRUE(storeTakePercents(db(), {rows->at(1)}).ok());
  EXPECT_EQ(stored(QStringLiteral("B")), all("50"));
  EXPECT_EQ(stored(QStringLiteral("A")), all("100"));
  EXPECT_EQ(stored(QStringLiteral("C")), all("100"));
}

TEST_P(TakePercentsTest, AnEditStaysPendingAcrossPicks) {
  auto rows = *loadTakePercents(db());
  rows[0].percents[3] = QStringLiteral("40");  // 全車 of A
  rows[2].percents[9] = QStringLiteral("12.5");  // 樂翻天 of C
  ASSERT_TRUE(storeTakePercents(db(), {rows[0], rows[2]}).ok());
  QStringList a = all("100");
  a[3] = QStringLiteral("40");
  EXPECT_EQ(stored(QStringLiteral("A")), a);
  QStringList c = all("100");
  c[9] = QStringLiteral("12.5");
  EXPECT_EQ(stored(QStringLiteral("C")), c);
}

TEST_P(TakePercentsTest, BadPercentagesStoreNothing) {
  for (const char* bad : {"abc", "-1", "5%"}) {
    auto rows = *loadTakePercents(db());
    rows[0].percents[0] = QStringLiteral("60");
    rows[1].percents[5] = QString::fromUtf8(bad);
    EXPECT_FALSE(storeTakePercents(db(), rows).ok()) << bad;
    EXPECT_FALSE(ApplyTakePercentToCustomer(rows[0], QString::fromUtf8(bad)).ok()) << bad;
    EXPECT_EQ(stored(QStringLiteral("A")), all("100")) << bad;
  }
}

TEST_P(TakePercentsTest, ResetAsksThenSetsEveryParty) {
  run(QStringLiteral("UPDATE \"客戶資料\" SET \"二星\" = 5, \"特尾\" = 6, \"樂翻天\" = 7"));
  QString caption;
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

INSTANTIATE_TEST_SUITE_P(Profiles, TakePercentsTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::masterdata
