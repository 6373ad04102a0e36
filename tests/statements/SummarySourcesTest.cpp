// What the summaries read from the database: the customer list, the bets and prices of a
// draw, and the balance brought forward; on both profiles.
#include <gtest/gtest.h>

#include "statements/CustomerStatementFixture.h"
#include "statements/PreviousBalance.h"
#include "statements/SummarySettlement.h"
#include "statements/SummarySources.h"

namespace tovak::statements {
namespace {

const QString DLT = QStringLiteral("大樂透");

const QStringList Balls{"01", "02", "03", "04", "05", "06", "07"};

// Each helper fills in fixed values, so the figures the tests expect can be traced back to the
// columns written here.
class SummarySourcesTest : public test::CustomerStatementTest {
 protected:
  // Groups go in as free text in 群組. The four prices are spread over the list on purpose: they
  // come back at positions 0, 3, 8 and 9 of the customer's prices, so a shifted column order would
  // show.
  void addCustomer(const QString& code, const QString& name, const QString& groups,
                   const QString& type = QStringLiteral("客戶")) {
    // The qualifier is required: this class's own addCustomer hides the inherited one that takes a
    // list of columns.
    CustomerStatementTest::addCustomer(
        code, name, type, {{"群組", groups}, {"二星B", 0.8}, {"全車B", 12.5}, {"特尾B", 0.3335}, {"樂翻天B", 2}});
  }
  // The five figures read back later differ from one another, so a value taken from the wrong
  // column fails: 3 is expected in combos[0], 8 in combos[9], 2 in hits[8], 900 in wins[3] and 1.5
  // in reduced[2].
  void addSummaryBet(const QString& code, int page, const QString& period = QStringLiteral("130507"),
                     const QString& game = DLT) {
    addStatementBet(code, game, period,
                    {{"頁碼", page},
                     {"下注金額", 40},
                     {"二星碰數", 3},
                     {"反轉碰數", 8},
                     {"台三中獎", 2},
                     {"全車金額", 900},
                     {"四星降碰", 1.5},
                     {"備註", "二 5.5,2,"},
                     {"碰漲備註", "2,0,1"},
                     {"特別號", 0}});
  }
  void addDraw(const QString& period, const QString& date) {
    CustomerStatementTest::addDraw(DLT, period, Balls, date, QStringLiteral("二"));
  }
  // Reduces each row to "code/page", the two cells that show who was listed and with which page.
  QStringList codes(const Result<SummaryCustomerList>& list) {
    EXPECT_TRUE(list.ok());
    QStringList out;
    // EXPECT_TRUE does not stop the test, so a failed load must be kept from being dereferenced;
    // it then compares as an empty list.
    if (list.ok())
      for (const QStringList& row : list->rows) out << row[0] + QLatin1Char('/') + row[2];
    return out;
  }
};

TEST_P(SummarySourcesTest, CustomerListFollowsDrawGroupAndLogin) {
  addCustomer("0002", "乙", "VIP2");
  addCustomer("0001", "甲", "VIP");
  addCustomer("0003", "丙", "B");
  addCustomer("0004", "丁", "VIP");
  addSummaryBet("0001", 3);
  // Two bets of one customer must give one row. The page is the highest by number, 12; compared as
  // text, 3 would win.
  addSummaryBet("0001", 12);
  addSummaryBet("0002", 1);
  addSummaryBet("0003", 2);
  addSummaryBet("0004", 5, QStringLiteral("130510"));  // another draw
  // 0004 bets only in another period or another game, so it must stay out of the list even though
  // its group is VIP.
  addSummaryBet("0004", 6, QStringLiteral("130507"), QStringLiteral("六合彩"));
  const QString period = QStringLiteral("130507");
  struct Case {
    const char* name;
    QString group;
    // Left empty, it means that no customer login limits the list.
    std::optional<QString> login;
    QStringList expected;
  };
  // Customers were added as 0002, 0001, 0003, yet the rows are expected by code. As a wildcard,
  // "%" would return all three. In the login case the group B fits only 0003, so the expected
  // 0002/1 shows that the login replaces the group filter instead of narrowing it.
  const std::vector<Case> cases = {
      {"全部: every customer of the draw, highest page", QStringLiteral("全部"), {}, {"0001/12", "0002/1", "0003/2"}},
      {"a group also matches a longer group name", QStringLiteral("VIP"), {}, {"0001/12", "0002/1"}},
      {"% is taken literally", QStringLiteral("%"), {}, {}},
      {"a customer login sees its own row only", QStringLiteral("B"), QStringLiteral("0002"), {"0002/1"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(codes(LoadSummaryCustomers(db(), GameKind::DaLeTou, period, c.group, c.login)), c.expected) << c.name;
  const auto list = LoadSummaryCustomers(db(), GameKind::DaLeTou, period, QStringLiteral("全部"), {});
  ASSERT_TRUE(list.ok());
  EXPECT_EQ(list->fields.size(), 26);
  EXPECT_EQ(list->fields[2], QStringLiteral("頁碼"));
  EXPECT_EQ(list->rows[0][1], QStringLiteral("甲"));
}

TEST_P(SummarySourcesTest, SourceReadsCustomerPricesDrawAndBets) {
  addCustomer("0001", "甲", "VIP", QStringLiteral("上組"));
  addSummaryBet("0001", 7);
  // Page 2 is added after page 7, so insertion order would fail the check on the first bet.
  addSummaryBet("0001", 2);
  addDraw("130507", "113/05/07");
  // The only posting is dated before the draw, so the balance has to come from its last figure,
  // the running total 321.25.
  addPosting({DLT, "0001", "甲", "113/05/01", 0, 0, 0, 0, 0, 321.25});
  const auto s = LoadSummarySource(db(), QStringLiteral("0001"), QStringLiteral("130507"), GameKind::DaLeTou, {});
  ASSERT_TRUE(s.ok());
  // The customer and the draw are optional; these asserts stop the test before an empty one is
  // dereferenced.
  ASSERT_TRUE(s->customer);
  EXPECT_EQ(s->customer->type, QStringLiteral("上組"));
  EXPECT_DOUBLE_EQ(s->customer->prices[0], 0.8);
  EXPECT_DOUBLE_EQ(s->customer->prices[3], 12.5);
  EXPECT_DOUBLE_EQ(s->customer->prices[8], 0.3335);
  EXPECT_DOUBLE_EQ(s->customer->prices[9], 2);
  ASSERT_TRUE(s->draw);
  EXPECT_EQ(s->draw->drawDate, QStringLiteral("113/05/07"));
  EXPECT_EQ(s->draw->numbers[6], QStringLiteral("07"));
  ASSERT_EQ(s->bets.size(), 2u);
  EXPECT_EQ(s->bets[0].page, 2);  // by 頁碼
  const SummaryBet& b = s->bets[0];
  EXPECT_DOUBLE_EQ(b.combos[0], 3);
  EXPECT_DOUBLE_EQ(b.combos[9], 8);
  EXPECT_DOUBLE_EQ(b.hits[8], 2);
  EXPECT_DOUBLE_EQ(b.wins[3], 900);
  EXPECT_DOUBLE_EQ(b.reduced[2], 1.5);
  EXPECT_EQ(b.note, QStringLiteral("二 5.5,2,"));
  EXPECT_EQ(b.riseNote, QStringLiteral("2,0,1"));
  // 321.25 is exact in binary, a true half: it rounds away from zero to 321.3, where rounding to
  // even would give 321.2.
  EXPECT_DOUBLE_EQ(s->previousBalance, 321.3);  // through "0.0"

  // A period with blanks still finds its draw; a customer not there is no customer; a
  // missing draw brings no previous balance.
  const auto blanks =
      LoadSummarySource(db(), QStringLiteral("0001"), QStringLiteral(" 130507 "), GameKind::DaLeTou, {});
  ASSERT_TRUE(blanks.ok());
  EXPECT_TRUE(blanks->draw);
  const auto nobody = LoadSummarySource(db(), QStringLiteral("9999"), QStringLiteral("130507"), GameKind::DaLeTou, {});
  ASSERT_TRUE(nobody.ok());
  EXPECT_FALSE(nobody->customer);
  const auto noDraw = LoadSummarySource(db(), QStringLiteral("0001"), QStringLiteral("130510"), GameKind::DaLeTou, {});
  ASSERT_TRUE(noDraw.ok());
  EXPECT_FALSE(noDraw->draw);
  // The posting of 113/05/01 is still in the ledger, so this 0 comes from the missing draw and not
  // from an empty ledger.
  EXPECT_EQ(noDraw->previousBalance, 0);
}

TEST_P(SummarySourcesTest, PreviousBalanceComesFromTheDrawDateOrTheLatestEarlierRow) {
  const QString name = QStringLiteral("甲");
  const QString date = QStringLiteral("113/05/07");
  struct LedgerPosting {
    QString game, date;
    // QVariant lets a case store NULL as well as a number.
    QVariant before, total;
  };
  struct Case {
    const char* name;
    std::vector<LedgerPosting> postings;
    double expected;
  };
  const QString receipt = QStringLiteral("收款");
  // The second case inserts 大樂透 first, yet 120 from 六合彩 is expected, so the sort decides and not
  // the insertion order. In the third, 113/05/03 is the latest date and 收款 the last game on it;
  // its 30.04 becomes 30 at one decimal.
  const std::vector<Case> cases = {
      {"no row on or before the date", {{DLT, "113/05/08", 5, 9}}, 0},
      // Games sort by code point: 六合彩 before 大樂透 before 收款.
      {"rows of the date: the first by game gives its 上期未付",
       {{DLT, "113/05/07", 100, 150},
        {receipt, "113/05/07", 150, 50},
        {QStringLiteral("六合彩"), "113/05/07", 120, 170}},
       120},
      {"earlier rows only: the latest (both orders descending) gives its 累計",
       {{DLT, "113/05/01", 0, 80}, {DLT, "113/05/03", 80, 35}, {receipt, "113/05/03", 35, 30.04}},
       30},
      {"a source value of 0", {{DLT, "113/05/07", 0, 50}}, 0},
      {"an empty source value", {{DLT, "113/05/01", 0, QVariant()}}, 0},
  };
  for (const Case& c : cases) {
    // The cases share one database, so rows left by the case before would change the answer.
    ASSERT_TRUE(db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\"")));
    for (const LedgerPosting& p : c.postings) addPosting({p.game, "0001", name, p.date, 0, 0, 0, 0, p.before, p.total});
    // This row lies on the draw date itself, so a lookup that ignored the party could answer 999
    // where 0 or an earlier total is due.
    addPosting({DLT, "0002", QStringLiteral("乙"), date, 999, 999, 0, 0, 999, 999});  // another party
    const auto v = LookupSummaryPreviousBalance(db(), name, GameKind::DaLeTou, "130507", date, {});
    ASSERT_TRUE(v.ok()) << c.name;
    EXPECT_DOUBLE_EQ(*v, c.expected) << c.name;
  }
}

// A draw already carried into the ledger brings forward the 上期未付 of its own row: the
// balance before this draw, whatever else the date holds.
TEST_P(SummarySourcesTest, CarriedDrawBringsForwardTheBalanceBeforeItsOwnRow) {
  const QString name = QStringLiteral("甲");
  const QString date = QStringLiteral("113/05/07");
  const QString j539 = QStringLiteral("今彩539");
  struct Case {
    const char* name;
    GameKind game;
    // Whole postings, because these rows also carry the draw date, weekday and period, which the
    // ledger rows of the test before leave out.
    std::vector<Posting> postings;
    double expected;
  };
  // The second case tells the two rules apart: the first row of the date would give 100, the
  // draw's own row gives 160. In the third the 大樂透 row belongs to 乙, so the lookup falls back to
  // the first row of the date, 100.
  const Case cases[] = {
      {"the draw, then a receipt of its date",
       GameKind::Jin539,
       {{j539, "0001", name, date, 1000, 51310, -50310, 0, 0, -50310, date, "二", "130507"},
        {"收款", "0001", name, date, {}, {}, {}, -1000, -50310, -51310}},
       0},
      // By code point 今彩539, then 付款, then 大樂透: the chain runs through the payment.
      {"another game and a payment earlier in the chain of the date",
       GameKind::DaLeTou,
       {{j539, "0001", name, date, 0, 0, 50, 0, 100, 150, date, "二", "130507"},
        {"付款", "0001", name, date, {}, {}, {}, 10, 150, 160},
        {DLT, "0001", name, date, 0, 0, -20, 0, 160, 140, date, "二", "130507"}},
       160},
      {"an own row of another party does not count",
       GameKind::DaLeTou,
       {{j539, "0001", name, date, 0, 0, 50, 0, 100, 150, date, "二", "130507"},
        {DLT, "0002", QStringLiteral("乙"), date, 0, 0, 0, 0, 999, 999, date, "二", "130507"}},
       100},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\"")));
    for (const Posting& p : c.postings) addPosting(p);
    const auto v = LookupSummaryPreviousBalance(db(), name, c.game, "130507", date, {});
    ASSERT_TRUE(v.ok()) << c.name;
    EXPECT_DOUBLE_EQ(*v, c.expected) << c.name;
  }
}

// TEST_P bodies run only through an instantiation; this one repeats them for each test profile.
INSTANTIATE_TEST_SUITE_P(Profiles, SummarySourcesTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements
