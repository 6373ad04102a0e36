// What the period combination report reads: the customers of a range of periods, and one
// customer's prices and bets of the range; on both profiles.
#include <gtest/gtest.h>

#include "statements/CustomerStatementFixture.h"
#include "statements/PeriodSources.h"
#include "statements/SummarySources.h"

namespace tovak::statements {
namespace {

using test::CustomerStatementTest;
const QString DLT = QStringLiteral("大樂透");

class PeriodSourcesTest : public CustomerStatementTest {
 protected:
  // The period comes before the game here, while addStatementBet takes the game first. Both are
  // strings, so a swapped pair compiles and stores the bet under the wrong game and period.
  void bet(const QString& code, const QString& period, int page = 1, const QString& game = DLT,
           const QVariantMap& more = {}) {
    QVariantMap v = more;
    // Set after more is copied, so the page argument wins over a 頁碼 given there.
    v["頁碼"] = page;
    addStatementBet(code, game, period, v);
  }
  // Turns each row into code/page, such as 0001/7, from columns 0 and 2. A failed load is recorded
  // by the EXPECT and yields an empty list, so a case that expects nobody still fails on an error.
  QStringList listed(const QString& first, const QString& last, const QString& group = "全部",
                     const std::optional<QString>& login = {}) {
    auto list = LoadRangeCustomers(db(), GameKind::DaLeTou, first, last, group, login);
    EXPECT_TRUE(list.ok());
    QStringList out;
    if (list.ok())
      for (const QStringList& row : list->rows) out << row[0] + QLatin1Char('/') + row[2];
    return out;
  }
};

TEST_P(PeriodSourcesTest, CustomerListCoversTheRange) {
  // 0002 goes in before 0001, yet the cases expect 0001 first: the list must not follow insertion
  // order.
  addCustomer("0002", "乙", "客戶", {{"群組", "VIP2"}});
  addCustomer("0001", "甲", "客戶", {{"群組", "VIP"}});
  addCustomer("0003", "丙", "客戶", {{"群組", "B"}});
  bet("0001", "130503", 3);
  bet("0001", "130505", 7);
  bet("0001", "130509", 9);  // after the range
  bet("0002", "130501", 2);
  // A bet of another game: the first case must leave 0003 out although 130504 lies in its range.
  bet("0003", "130504", 4, "六合彩");
  struct Case {
    const char* name;
    QString first, last, group;
    std::optional<QString> login;
    QStringList expected;
  };
  // 0001 has page 3 in 130503, 7 in 130505 and 9 in 130509, so the page shown depends on where the
  // range ends. In the login case the group is B but 0002 belongs to VIP2: the login decides alone
  // and the group is not applied.
  const std::vector<Case> cases = {
      {"both ends included, highest page of the range", "130501", "130505", "全部", {}, {"0001/7", "0002/2"}},
      {"one period", "130503", "130503", "全部", {}, {"0001/3"}},
      {"start after end lists nobody", "130505", "130501", "全部", {}, {}},
      {"empty end lists nobody", "130501", "", "全部", {}, {}},
      {"group matched inside a longer name", "130501", "130509", "VIP", {}, {"0001/9", "0002/2"}},
      {"group taken literally", "130501", "130509", "V%", {}, {}},
      {"a customer login lists itself only", "130501", "130509", "B", QString("0002"), {"0002/2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(listed(c.first, c.last, c.group, c.login), c.expected) << c.name;
  auto list = LoadRangeCustomers(db(), GameKind::DaLeTou, "130501", "130505", "全部", {});
  ASSERT_TRUE(list.ok());
  EXPECT_EQ(list->fields.mid(0, 4), (QStringList{"編號", "姓名", "頁碼", "群組"}));
  EXPECT_EQ(list->rows[0][1], "甲");
}

TEST_P(PeriodSourcesTest, SourceReadsTheCustomersBetsOfTheRange) {
  // The price columns land in fixed slots: 二星B in 0, 全車B in 3 and 樂翻天B in 9. Slot 9 of the wins is
  // filled from 反轉金額, so one slot goes by two column names.
  addCustomer("0001", "甲", "客戶", {{"二星B", 0.8}, {"全車B", 25}, {"樂翻天B", 3}});
  addCustomer("0002", "乙");  // no prices of its own
  bet("0001", "130505", 1, DLT, {{"二星碰數", 3}, {"二星降碰", 1.5}, {"全車中獎", 2}, {"反轉金額", 90}});
  // Stored second but of the earlier period, so it must come back as bets[0]. Its null 二星降碰 must
  // stay without a value instead of turning into 0.
  bet("0001", "130503", 1, DLT, {{"二星碰數", 4}, {"資料", "01,車"}, {"下注金額", 300}, {"二星降碰", QVariant()}});
  // This bet and the next two each miss one condition: the game, the range, the customer. Two bets
  // remain.
  bet("0001", "130504", 1, "六合彩", {{"二星碰數", 9}});
  bet("0001", "130510", 1, DLT, {{"二星碰數", 9}});
  bet("0002", "130505", 1, DLT, {{"二星碰數", 5}});

  auto s = LoadPeriodSource(db(), "0001", GameKind::DaLeTou, "130501", "130505");
  ASSERT_TRUE(s.ok());
  ASSERT_TRUE(s->customer.has_value());
  EXPECT_EQ(s->customer->name, "甲");
  EXPECT_DOUBLE_EQ(s->customer->prices[0], 0.8);
  EXPECT_DOUBLE_EQ(s->customer->prices[3], 25);
  EXPECT_DOUBLE_EQ(s->customer->prices[9], 3);
  ASSERT_EQ(s->bets.size(), 2u);
  EXPECT_EQ(s->bets[0].period, "130503");
  EXPECT_EQ(s->bets[0].text, "01,車");
  EXPECT_DOUBLE_EQ(s->bets[0].stake, 300);
  EXPECT_FALSE(s->bets[0].reduced[0].has_value());
  EXPECT_EQ(s->bets[1].period, "130505");
  EXPECT_DOUBLE_EQ(s->bets[1].combos[0], 3);
  EXPECT_DOUBLE_EQ(*s->bets[1].reduced[0], 1.5);
  EXPECT_DOUBLE_EQ(s->bets[1].hits[3], 2);
  EXPECT_DOUBLE_EQ(s->bets[1].wins[9], 90);

  // A customer without prices after one with prices reads 0, not the earlier prices.
  auto other = LoadPeriodSource(db(), "0002", GameKind::DaLeTou, "130501", "130505");
  ASSERT_TRUE(other.ok());
  ASSERT_TRUE(other->customer.has_value());
  for (double price : other->customer->prices) EXPECT_EQ(price, 0);
  const auto m = RenderPeriodCombinationReport(other->bets, other->customer->prices, PeriodOptions{});
  EXPECT_EQ(m.amounts[0].text, "0");

  // An unknown code is no error: the load succeeds and only the customer is empty, so callers must
  // test both.
  auto missing = LoadPeriodSource(db(), "9999", GameKind::DaLeTou, "130501", "130505");
  ASSERT_TRUE(missing.ok());
  EXPECT_FALSE(missing->customer.has_value());
}

INSTANTIATE_TEST_SUITE_P(Profiles, PeriodSourcesTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements
