/*
 * Fills the party and ledger tables, renders the collections page and checks its grid, labels and
 * colours, once for each test profile. The expected grids have one header row and then two rows
 * per party, stakes above wins, with the balances repeated on both. Postings of the asked date
 * fill the game columns, while an earlier one only carries its balance forward. The bitmap name is
 * checked apart, without a database.
 */
#include <gtest/gtest.h>

#include "statements/CollectionsPage.h"
#include "statements/StatementsFixture.h"

namespace tovak::statements {
namespace {

using test::StatementsTest;
const QString Day = QStringLiteral("115/12/16");
const QString J539 = QStringLiteral("今彩539");

class CollectionsPageTest : public StatementsTest {
 protected:
  // A failed render is reported here and yields an empty page, so the caller's later checks run on
  // that instead of on an error result.
  CollectionsPage render(const QString& page, const QString& date = Day) {
    auto r = RenderCollectionsPage(db(), date, page, QStringLiteral("0"));
    EXPECT_TRUE(r.ok()) << (r ? "" : r.error().message.toStdString());
    return r ? *r : CollectionsPage{};
  }
};

TEST_P(CollectionsPageTest, ThirtyPartiesGiveTwoPagesThenTheHeaderAlone) {
  // Codes are padded to four digits so that their text order is their number order; unpadded, "10"
  // would sort before "2".
  for (int i = 1; i <= 30; ++i)
    addParty(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("客%1").arg(i));
  // A page holds 25 parties: 1 + 25 * 2 = 51 rows, then 1 + 5 * 2 = 11 for the last five. The
  // leading number of " 2x" counts as page 2, while "abc" and "0" give the header alone.
  const struct {
    const char* page;
    int rows;
  } cases[] = {{"1", 51}, {"2", 11}, {"3", 1}, {"0", 1}, {"abc", 1}, {" 2x", 11}};
  for (const auto& c : cases) EXPECT_EQ(render(QString::fromUtf8(c.page)).grid.rowCount(), c.rows) << c.page;
  const auto second = render(QStringLiteral("2"));
  EXPECT_EQ(second.grid.text(1, 1), QStringLiteral("客26"));
  EXPECT_EQ(second.pageLabel, QStringLiteral("頁:2"));
}

TEST_P(CollectionsPageTest, DayRowsCarriedRowAndLetters) {
  addParty("0001", "甲");
  addParty("0002", "乙");
  addParty("0003", "丙");
  addParty("0004", "丁");
  // The figures are stake 1000, wins 300, net 700, offset 0, brought forward 500 and the new
  // balance 500 + 700 = 1200.
  addPosting({J539, "0001", "甲", Day, 1000, 300, 700, 0, 500, 1200});
  addPosting({J539, "0002", "乙", Day, 1000, 300, 700, 0, 500, 1200});
  addPosting({QStringLiteral("收款"), "0002", "乙", Day, {}, {}, {}, -1000, 1200, 200});
  addPosting({J539, "0003", "丙", "115/12/01", 50, 0, 50, 0, 1150, 1200});
  // Its balance of 1250 differs from the carried 1200, so reading past the date would change row
  // 5.
  addPosting({J539, "0003", "丙", "115/12/17", 50, 0, 50, 0, 1200, 1250});  // after the date

  const auto p = render("1");
  const auto& g = p.grid;
  ASSERT_EQ(g.rowCount(), 9);
  EXPECT_EQ(p.dateLabel, QStringLiteral("帳款日期:115/12/16"));
  EXPECT_EQ(p.weekdayLabel, QStringLiteral("星期(三)"));
  const QStringList bet{"", "甲", "下注", "1000", "", "", "", "700", "500", "1200", "D"};
  const QStringList win{"", "甲", "中獎", "300", "", "", "", "700", "500", "1200", "D"};
  EXPECT_EQ(g.rows[1], bet);
  EXPECT_EQ(g.rows[2], win);
  // The receipt makes 實收付 1000 and leaves the other balances; the 2nd party is lowercase.
  EXPECT_EQ(g.rows[3].mid(7), (QStringList{"700", "500", "1200", "1000"}));
  EXPECT_EQ(g.rows[4].mid(7), (QStringList{"700", "500", "1200", "1000"}));
  // Carried 1200 from an earlier date; the posting after the date is not seen.
  EXPECT_EQ(g.rows[5].mid(3), (QStringList{"", "", "", "", "A", "1200", "1200", "D"}));
  // No ledger rows: name, labels, empty games, four white letters.
  EXPECT_EQ(g.rows[7], (QStringList{"", "丁", "下注", "", "", "", "", "a", "b", "c", "d"}));
  EXPECT_EQ(g.rows[8][2], QStringLiteral("中獎"));
  EXPECT_EQ(g.fore.at({7, 7}), White);
  EXPECT_EQ(g.fore.at({8, 10}), White);
  // A positive balance has no colour entry at all, rather than an entry with a default colour.
  EXPECT_EQ(g.fore.count({1, 9}), 0u);
}

TEST_P(CollectionsPageTest, SameGameAddsUpAndUnpaddedMonthFindsOnlyCarried) {
  // Both postings fall in one game column: stakes 100 + 200 = 300, wins 0 + 50 = 50, net 100 + 150
  // = 250.
  addParty("0001", "甲");
  addPosting({J539, "0001", "甲", "115/05/20", 100, 0, 100, 0, 0, 100});
  addPosting({J539, "0001", "甲", "115/05/20", 200, 50, 150, 0, 100, 250});
  auto g = render("1", "115/05/20").grid;
  EXPECT_EQ(g.rows[1].mid(3, 5), (QStringList{"300", "", "", "", "250"}));
  EXPECT_EQ(g.rows[2][3], QStringLiteral("50"));
  g = render("1", "115/5/20").grid;  // text sorts after "115/05/20": carried 250 only
  EXPECT_EQ(g.rows[1].mid(3), (QStringList{"", "", "", "", "A", "250", "250", "D"}));
}

TEST_P(CollectionsPageTest, NegativeBalanceRed) {
  addParty("0001", "甲");
  // 100 - 450 = -350. The red applies to both rows of the party, which is why a cell of row 2 is
  // checked too.
  addPosting({J539, "0001", "甲", Day, 100, 450, -350, 0, 0, -350});
  const auto g = render("1").grid;
  EXPECT_EQ(g.text(1, 9), QStringLiteral("-350"));
  EXPECT_EQ(g.fore.at({1, 9}), Red);
  EXPECT_EQ(g.fore.at({2, 7}), Red);
}

// 實收付 is what the day's 沖銷金額 rows received or paid, exactly: a party who paid nothing shows
// none (its white zero letter), never the leftover of a rounded 應收應付 less the unrounded 累計;
// a receipt of -12345678.4 shows as 12345678 or 12345678.40.
TEST_P(CollectionsPageTest, PaidOnTheDayIsMinusTheDaysOffsetsExactly) {
  addParty("0001", "甲");
  addParty("0002", "乙");
  // The amounts are chosen so that rounding shows. The balance 23457789.6 rounds to 23457790; less
  // the unrounded 11112111.2 that leaves 12345678.8, which would print as 12345679 instead of
  // 12345678. For the first party the same sum leaves 0.4 instead of nothing.
  addPosting({J539, "0001", "甲", Day, 1000.4, 0.2, 1000.2, 0, 23456789.4, 23457789.6});
  addPosting({J539, "0002", "乙", Day, 1000.4, 0.2, 1000.2, 0, 23456789.4, 23457789.6});
  addPosting({QStringLiteral("收款"), "0002", "乙", Day, {}, {}, {}, -12345678.4, 23457789.6, 11112111.2});
  const struct {
    const char* format;
    const char* paid;
  } cases[] = {{"0", "12345678"}, {"0.00", "12345678.40"}};
  for (const auto& c : cases) {
    auto r = RenderCollectionsPage(db(), Day, QStringLiteral("1"), QString::fromUtf8(c.format));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->grid.text(1, 10), QStringLiteral("D")) << c.format;
    EXPECT_EQ(r->grid.text(3, 10), QString::fromUtf8(c.paid)) << c.format;
  }
}

// No party is added, so the titles must come from the header itself and not from data.
TEST_P(CollectionsPageTest, HeaderTitlesTheGamesAndTheBalances) {
  const QStringList titles{"",       "客戶名稱", "",         "今彩539",  "天天樂", "大樂透",
                           "六合彩", "本期金額", "前期未結", "應收應付", "實收付"};
  const auto page = render("1");
  ASSERT_GE(page.grid.rowCount(), 1);
  for (int c = 0; c < titles.size(); ++c) EXPECT_EQ(page.grid.text(0, c), titles[c]) << c;
}

TEST_P(CollectionsPageTest, EmptyPartyTableGivesHeaderAlone) { EXPECT_EQ(render("1").grid.rowCount(), 1); }

// Without this instantiation none of the TEST_P cases above would run.
INSTANTIATE_TEST_SUITE_P(Profiles, CollectionsPageTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

// The slashes are dropped and the digits kept as they are, so a two-digit year gives a shorter
// name: 99/11/30 becomes 991130. The last check makes sure that a date text cannot bring ".." into
// the file name.
TEST(CollectionsBitmapNameTest, DateDigitsAndPage) {
  EXPECT_EQ(collectionsBitmapName("99/11/30", "1"), QStringLiteral("收款總表991130_1.BMP"));
  EXPECT_EQ(collectionsBitmapName("114/05/20", "2"), QStringLiteral("收款總表1140520_2.BMP"));
  EXPECT_FALSE(collectionsBitmapName("../x", "1").contains(QLatin1String("..")));
}

}  // namespace
}  // namespace tovak::statements
