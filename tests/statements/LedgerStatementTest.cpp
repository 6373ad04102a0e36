/*
 * Checks the ledger statement of one party over a range of dates, the list of parties that goes
 * with it and the name of the saved picture. A test adds postings to a fresh database, renders
 * through the fixture and compares the grid: a header, one row for each posting in the range and a
 * closing row. Balances are stored with the postings, so the closing row takes the one brought in
 * from the first posting and the one owed from the last. The fixture adds the parties 0001 and
 * 0002 first, because an unknown code is refused.
 */
#include <gtest/gtest.h>

#include "statements/LedgerStatement.h"
#include "statements/StatementsFixture.h"

namespace tovak::statements {
namespace {

using test::StatementsTest;
const QString J539 = QStringLiteral("今彩539");
const QString DLT = QStringLiteral("大樂透");

class LedgerStatementTest : public StatementsTest {
 protected:
  void SetUp() override {
    StatementsTest::SetUp();
    // A skip in the base SetUp does not end this one, and the lines below need a database.
    if (IsSkipped()) return;
    addParty("0001", "甲", "A1");
    addParty("0002", "乙", "B");
  }
  // The parties are read anew at each call and handed to the statement, so a party has to be in
  // the database before render is called.
  Result<LedgerStatement> render(const QString& code, const QString& from, const QString& to,
                                 const QString& fmt = QStringLiteral("0")) {
    auto parties = loadParties(db());
    EXPECT_TRUE(parties.ok());
    return RenderLedgerStatement(db(), *parties, code, from, to, fmt);
  }
};

TEST_P(LedgerStatementTest, PostingsClosingRowAndColours) {
  addPosting({J539, "0001", "甲", "115/12/08", 1000, 300, 700, 0, 500, 1200, "115/12/08", "二"});
  addPosting({DLT, "0001", "甲", "115/12/08", 0, 200, -200, 0, 1200, 1000, "115/12/08", "二"});
  addPosting({QStringLiteral("收款"), "0001", "甲", "115/12/10", {}, {}, {}, -1000, 1000, 0, "", ""});
  addPosting({J539, "0002", "乙", "115/12/09", 5, 0, 5, 0, 0, 5});
  auto s = render("0001", "115/12/08", "115/12/16");
  ASSERT_TRUE(s.ok());
  const auto& g = s->grid;
  EXPECT_EQ(s->customerLabel, QStringLiteral("客戶:甲"));
  // Header, the three postings of 0001 and the closing row; the posting of 0002 is left out.
  // Balances run 500 + 700 = 1200, 1200 - 200 = 1000 and 1000 - 1000 = 0, so the closing row shows
  // 500 and 收0.
  ASSERT_EQ(g.rowCount(), 5);
  EXPECT_EQ(g.rows[1], (QStringList{"", "115/12/08", "115/12/08", "二", "今彩539", "1000", "300", "700", "0", "1200"}));
  EXPECT_EQ(g.rows[3][4], QStringLiteral("收款"));
  EXPECT_EQ(g.rows[4], (QStringList{"", "", "", "", "", "", "上期結轉", "500", "本周應收", "收0"}));
  // The low byte of a colour is red: 0xC0E0FF has red FF, green E0 and blue C0. The row of a
  // receipt gets no game colour at all.
  EXPECT_EQ(g.back.at({1, 4}), 0xC0E0FFu);  // &HC0E0FF light orange
  EXPECT_EQ(g.back.at({2, 4}), 0xC0FFFFu);  // &HC0FFFF light yellow
  EXPECT_EQ(g.back.count({3, 4}), 0u);
  EXPECT_EQ(g.fore.at({2, 7}), Red);  // the party won more than it staked
  EXPECT_EQ(g.fore.at({2, 6}), Black);
  EXPECT_EQ(g.fore.at({3, 8}), Red);  // the receipt
  EXPECT_EQ(g.fore.at({4, 9}), Blue);
  EXPECT_TRUE(g.bold.count({4, 9}));
}

TEST_P(LedgerStatementTest, ClosingBalanceSignAndFormat) {
  const struct {
    double last;
    const char* fmt;
    const char* text;
    std::uint32_t colour;
  } cases[] = {
      {1200, "0", "收1200", Blue}, {-350, "0", "付-350", Red}, {-350, "0.00", "付-350.00", Red}, {0, "0", "收0", Blue}};
  for (const auto& c : cases) {
    // Clears the posting of the case before; otherwise the closing row would no longer be row 2.
    ASSERT_TRUE(db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\"")));
    addPosting({J539, "0001", "甲", "115/12/09", 0, 0, 0, 0, 500, c.last});
    auto s = render("0001", "115/12/09", "115/12/16", QString::fromUtf8(c.fmt));
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s->grid.text(2, 7), QStringLiteral("500"));
    // The mark follows the sign and the number keeps its minus, so -350 reads 付-350. Zero counts
    // as 收, in blue.
    EXPECT_EQ(s->grid.text(2, 9), QString::fromUtf8(c.text));
    EXPECT_EQ(s->grid.fore.at({2, 9}), c.colour);
  }
}

TEST_P(LedgerStatementTest, RangeEndsIncludedAndEmptyRange) {
  addPosting({J539, "0001", "甲", "115/12/08", 0, 0, 100, 0, 0, 100});
  addPosting({J539, "0001", "甲", "115/12/09", 0, 0, 50, 0, 100, 150});
  auto s = render("0001", "115/12/09", "115/12/09");
  ASSERT_TRUE(s.ok());
  ASSERT_EQ(s->grid.rowCount(), 3);
  // The 100 comes from the balance stored with the posting of 12/09, as the posting of 12/08 is
  // outside the range.
  EXPECT_EQ(s->grid.text(2, 7), QStringLiteral("100"));
  // The second pair has its ends reversed. It gives the same result as a range without postings: a
  // closing row with blank amounts instead of zeros.
  for (const auto& [from, to] : {std::pair{"115/12/10", "115/12/16"}, {"115/12/16", "115/12/01"}}) {
    s = render("0001", from, to);
    ASSERT_EQ(s->grid.rowCount(), 2);
    EXPECT_EQ(s->grid.rows[1], (QStringList{"", "", "", "", "", "", "上期結轉", "", "本周應收", ""}));
  }
}

TEST_P(LedgerStatementTest, UnknownCustomer) {
  auto s = render("0009", "115/12/09", "115/12/16");
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().message, QStringLiteral("沒有資料!"));
  EXPECT_EQ(s.error().caption, QStringLiteral("提示"));
}

TEST_P(LedgerStatementTest, CustomerListGroupAndLogin) {
  addPosting({J539, "0002", "乙", "115/12/08", 0, 0, 1, 0, 0, 1});
  QVariantList g{QStringLiteral("A1")};
  addPosting({J539, "0001", "甲", "115/12/08", 0, 0, 1, 0, 0, 1});
  addPosting({QStringLiteral("收款"), "0001", "甲", "115/12/09", {}, {}, {}, -1, 1, 0});
  // Only the postings of 0001 get the group, so the filter "A" finds one party. "%" and "_1" would
  // match "A1" as patterns but are taken literally.
  ASSERT_TRUE(db::execute(db(), QStringLiteral("UPDATE \"收付累計\" SET \"群組\" = ? WHERE \"原編號\" = '0001'"), g));
  auto all = LoadLedgerCustomers(db(), QStringLiteral("全部"), std::nullopt);
  ASSERT_TRUE(all.ok());
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[0].code, QStringLiteral("0001"));
  EXPECT_EQ((*all)[0].postings, 1);  // the receipt's 應收應付 is empty
  EXPECT_EQ(LoadLedgerCustomers(db(), QStringLiteral("A"), std::nullopt)->size(), 1u);
  EXPECT_EQ(LoadLedgerCustomers(db(), QStringLiteral("%"), std::nullopt)->size(), 0u);
  EXPECT_EQ(LoadLedgerCustomers(db(), QStringLiteral("_1"), std::nullopt)->size(), 0u);
  // 乙 is not in group A and is listed all the same: with a login code the group text does not
  // narrow the list.
  auto login = LoadLedgerCustomers(db(), QStringLiteral("A"), QStringLiteral("0002"));
  ASSERT_EQ(login->size(), 1u);
  EXPECT_EQ((*login)[0].name, QStringLiteral("乙"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, LedgerStatementTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

TEST(StatementBitmapNameTest, NamePieces) {
  EXPECT_EQ(statementBitmapName("115/12/09", "115/12/16", "甲"), QStringLiteral("1151209~1151216_甲_對帳單.BMP"));
  EXPECT_EQ(statementBitmapName("115/12/09", "115/12/16", "0001"), QStringLiteral("1151209~1151216_0001_對帳單.BMP"));
  // An empty name is not replaced, so the two underscores stand side by side.
  EXPECT_EQ(statementBitmapName("115/12/09", "115/12/16", ""), QStringLiteral("1151209~1151216__對帳單.BMP"));
  EXPECT_FALSE(statementBitmapName("115/12/09", "115/12/16", "../a/b").contains(QLatin1Char('/')));
}

}  // namespace
}  // namespace tovak::statements
