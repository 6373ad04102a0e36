/*
 * Checks the reads that prepare a customer statement: the rate table check, the price load, the
 * customer look-up, and the lists of draws and of a draw's customers. Each test fills its tables
 * through the fixture's writers, calls the loader on db() and compares the result it carries. A
 * refusal comes back as an error with the message to show, while a customer that is not found is a
 * successful result without a value. The suite runs once for each database profile, so the queries
 * must give the same answers on all of them.
 */
#include <gtest/gtest.h>

#include "statements/CustomerStatementFixture.h"
#include "statements/StatementCustomer.h"
#include "statements/StatementLists.h"

namespace tovak::statements {
namespace {

const QString J539 = QStringLiteral("今彩539");
const QString DLT = QStringLiteral("大樂透");

class StatementSetupTest : public test::CustomerStatementTest {
 protected:
  // Loads the customer afresh from its row, so a test checks the choices as stored. A code without
  // a row fails the test here and yields an empty customer.
  StatementCustomer customer(const QString& code) {
    auto c = LoadStatementCustomer(db(), CustomerKey::Code, code);
    EXPECT_TRUE(c.ok());
    EXPECT_TRUE(c->has_value());
    return c->value_or(StatementCustomer{});
  }
};

// The three tables are tested payout, 台號, 台三; the first missing one names the message.
TEST_P(StatementSetupTest, RateTableMessagesInOrder) {
  struct Case {
    QVariant payout, tai, taiThree;
    QString want;
  };
  // Choice 1 passes, while 9 is refused just like an empty choice, so a filled field alone is not
  // enough. Where two tables are missing, as in {1, 9, 9}, the message names the earlier one, 台號.
  const Case cases[] = {
      {1, 1, 1, ""},
      {QVariant(), QVariant(), 1, "客戶資料裡面,賠率表未設定好"},
      {9, 1, 1, "客戶資料裡面,賠率表未設定好"},
      {1, 9, 9, "客戶資料裡面,台號賠率表未設定好"},
      {1, 1, 9, "客戶資料裡面,台三賠率表未設定好"},
      {1, 1, QVariant(), "客戶資料裡面,台三賠率表未設定好"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // The counter gives each case a customer of its own, C1, C2 and so on, and names the case in a
    // failure.
    const QString code = QStringLiteral("C%1").arg(++n);
    addCustomer(code, code, "客戶",
                {{"台539_港號賠率表", c.payout}, {"台539_台號賠率表", c.tai}, {"台539_台三賠率表", c.taiThree}});
    const Status s = CheckStatementRateTables(db(), customer(code), GameKind::Jin539);
    if (c.want.isEmpty()) {
      EXPECT_TRUE(s.ok()) << n;
      continue;
    }
    ASSERT_FALSE(s.ok()) << n;
    EXPECT_EQ(s.error().message, c.want) << n;
    EXPECT_EQ(s.error().caption, QStringLiteral("訊息"));
    EXPECT_EQ(s.error().icon, Icon::Stop);
  }
}

// A payout set of another game does not serve; a stored text choice "1" does.
TEST_P(StatementSetupTest, PayoutSetOfTheGameOnly) {
  // Set 5 exists for 大樂透 only. The customer picks 5 for both games, so the same number fails for
  // 今彩539 and passes for 大樂透.
  insert("賠倍率表", {{"編號", 5}, {"種類", DLT}});
  addCustomer("A", "甲", "客戶", {{"台539_港號賠率表", 5}, {"台649_港號賠率表", 5}});
  EXPECT_FALSE(CheckStatementRateTables(db(), customer("A"), GameKind::Jin539).ok());
  EXPECT_TRUE(CheckStatementRateTables(db(), customer("A"), GameKind::DaLeTou).ok());
}

TEST_P(StatementSetupTest, PricesOfTheGameOrTheMessage) {
  // 二星A and 二星B hold different prices, so reading 80 and not 70 shows that 大樂透 takes its prices
  // from the B columns.
  addCustomer("A", "甲", "客戶",
              {{"二星B", 80}, {"特尾B", 0.5}, {"樂翻天B", 12}, {"二星A", 70}, {"加539_台號賠率表", 9}});
  auto p = LoadStatementPrices(db(), customer("A"), GameKind::DaLeTou);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ((*p)[0], 80);
  EXPECT_EQ((*p)[1], 0);  // empty price
  EXPECT_EQ((*p)[8], 0.5);
  EXPECT_EQ((*p)[9], 12);
  // The price load makes the rate table check too: choice 9 under 加539_台號賠率表 turns the prices of
  // 天天樂 into that check's message.
  auto missing = LoadStatementPrices(db(), customer("A"), GameKind::TianTianLe);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, QStringLiteral("客戶資料裡面,台號賠率表未設定好"));
}

TEST_P(StatementSetupTest, CustomerByNameIsExact) {
  addCustomer("A", "甲", "上組");
  auto byName = LoadStatementCustomer(db(), CustomerKey::Name, QStringLiteral("甲"));
  ASSERT_TRUE(byName.ok() && byName->has_value());
  EXPECT_EQ((*byName)->code, QStringLiteral("A"));
  EXPECT_EQ((*byName)->type, QStringLiteral("上組"));
  // The trailing space is not trimmed away, and finding nobody is still a successful look-up.
  auto blank = LoadStatementCustomer(db(), CustomerKey::Name, QStringLiteral("甲 "));
  ASSERT_TRUE(blank.ok());
  EXPECT_FALSE(blank->has_value());
}

// A typed code or name holding a control character is refused in words before any query.
TEST_P(StatementSetupTest, CustomerLookUpRefusesAControlCharacter) {
  addCustomer("A", "甲", "客戶");
  struct Case {
    CustomerKey key;
    QString value;
    QString told;
  };
  // Each value is an existing code or name with a null character after it. A mere miss would be a
  // successful empty result, so the error shows the refusal.
  const Case cases[] = {
      {CustomerKey::Code, QStringLiteral("A") + QChar(0), QStringLiteral("「客戶編號」不可含控制字元")},
      {CustomerKey::Name, QStringLiteral("甲") + QChar(0), QStringLiteral("「客戶名稱」不可含控制字元")},
  };
  for (const Case& c : cases) {
    auto found = LoadStatementCustomer(db(), c.key, c.value);
    ASSERT_FALSE(found.ok()) << c.told.toStdString();
    EXPECT_EQ(found.error().message, c.told);
  }
}

TEST_P(StatementSetupTest, DrawListNewestFiftyOfTheGame) {
  // Draws 130501 to 130555 are written, and the newest 50 leave out 130501 to 130505. The
  // two-digit padding keeps text order equal to number order. The 大樂透 draw 130599 would head the
  // list if games were mixed.
  for (int d = 1; d <= 55; ++d) addDraw(J539, QStringLiteral("1305%1").arg(d, 2, 10, QLatin1Char('0')), {});
  addDraw(DLT, "130599", {});
  auto l = LoadStatementDraws(db(), GameKind::Jin539);
  ASSERT_TRUE(l.ok());
  ASSERT_EQ(l->size(), 50u);
  EXPECT_EQ(l->front(), QStringLiteral("130555"));
  EXPECT_EQ(l->back(), QStringLiteral("130506"));
}

// Group text matched literally anywhere in 群組; a customer login lists itself alone.
TEST_P(StatementSetupTest, CustomerListOfTheDraw) {
  addCustomer("B2", "乙", "客戶", {{"群組", "AB"}});
  addCustomer("A1", "甲", "客戶", {{"群組", "A"}});
  addCustomer("C3", "丙", "客戶", {{"群組", "%"}});
  addCustomer("D4", "丁", "客戶");
  // B2 is written before A1, so the expected order comes from sorting by code and not from
  // insertion.
  for (const char* c : {"B2", "A1", "C3", "D4"}) addStatementBet(c, J539, "130503");
  // A second bet on page 3 must raise A1's highest page without listing A1 twice. The two B2 bets
  // below belong to another draw and another game, so B2 stays at page 1 and not 7.
  addStatementBet("A1", J539, "130503", {{"頁碼", 3}});
  addStatementBet("B2", J539, "130504");
  addStatementBet("B2", DLT, "130503", {{"頁碼", 7}});
  struct Case {
    QString group;
    std::optional<QString> only;
    QStringList codes;
  };
  // "%" and "_" would match any group as wildcards; taken literally they find C3 and nobody. In
  // the last case D4 has no group at all, yet the login's own code overrides the group text.
  const Case cases[] = {
      {"全部", std::nullopt, {"A1", "B2", "C3", "D4"}},
      {"A", std::nullopt, {"A1", "B2"}},
      {"%", std::nullopt, {"C3"}},
      {"_", std::nullopt, {}},
      {"A", QStringLiteral("D4"), {"D4"}},
  };
  for (const auto& c : cases) {
    auto l = LoadStatementCustomers(db(), GameKind::Jin539, "130503", c.group, c.only);
    ASSERT_TRUE(l.ok());
    QStringList codes;
    for (const auto& r : *l) codes << r.code;
    EXPECT_EQ(codes, c.codes) << c.group.toStdString();
  }
  auto all = LoadStatementCustomers(db(), GameKind::Jin539, "130503", "全部", std::nullopt);
  EXPECT_EQ(all->front().name, QStringLiteral("甲"));
  EXPECT_EQ(all->front().highestPage, 3);
  EXPECT_EQ((*all)[1].highestPage, 1);
}

INSTANTIATE_TEST_SUITE_P(Profiles, StatementSetupTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements
