/*
 * Checks the read-only lists of the ledger screens and the small helpers that feed them: the
 * recent window, the voucher limit and the customer lookup. The database tests plant rows out of
 * order or with misleading neighbours, run one list query and compare a column of the result. An
 * expected order therefore has to come from the query, not from the order of storing.
 */
#include <gtest/gtest.h>

#include "core/RocDate.h"
#include "ledger/LedgerFixture.h"
#include "ledger/LedgerViews.h"

namespace tovak::ledger {
namespace {

// A failed query fails the test but still yields an empty list, so the caller's comparison can
// run. A row without that column gives an empty text.
QStringList firstColumn(const Result<ListRows>& list, int column = 0) {
  EXPECT_TRUE(list.ok());
  QStringList out;
  if (list)
    for (const QStringList& row : list->rows) out << row.value(column);
  return out;
}

TEST(RecentWindowTest, ThirtyDaysBack) {
  EXPECT_EQ(RecentWindow::forDay(QDate(2024, 5, 16)).label(), QStringLiteral("113/04/16~113/05/16"));
  // Five days back from 5 March is 29 February in a leap year, and 25 more give 4 February. The
  // ROC year is 2024 - 1911 = 113.
  EXPECT_EQ(RecentWindow::forDay(QDate(2024, 3, 5)).start, QStringLiteral("113/02/04"));
}

TEST(VoucherLimitTest, PositiveWholeNumbersOnly) {
  EXPECT_EQ(voucherLimit("1000"), 1000);
  EXPECT_EQ(voucherLimit("0"), std::nullopt);
  EXPECT_EQ(voucherLimit("-3"), std::nullopt);
  EXPECT_EQ(voucherLimit("1.5"), std::nullopt);
  EXPECT_EQ(voucherLimit("abc"), std::nullopt);
}

TEST(LookUpTest, WholeTextOnly) {
  const std::vector<Customer> source{{"01", "甲"}, {"02", "乙'"}, {"03", "甲"}};
  EXPECT_EQ(LookUpCustomerByCode(source, "02")->name, QStringLiteral("乙'"));
  // "0" begins every code in the source but equals none, so a prefix is not a match.
  EXPECT_FALSE(LookUpCustomerByCode(source, "0"));
  // 甲 stands under both 01 and 03; the first in the source's order wins.
  EXPECT_EQ(LookUpCustomerByName(source, "甲")->code, QStringLiteral("01"));
  EXPECT_EQ(LookUpCustomerByName(source, "乙'")->code, QStringLiteral("02"));
  EXPECT_FALSE(LookUpCustomerByName({}, "甲"));
}

class ViewsTest : public test::LedgerTest {};

TEST_P(ViewsTest, DrawListNewestFirstWithBetsOnly) {
  addDraw(test::J539, "121229", "112/12/29", 3);
  addDraw(test::J539, "130105", "113/01/05", 1);
  addDraw(test::J539, "130106", "113/01/06", 0);  // no bets: never listed
  addDraw(test::TTL, "130107", "113/01/07", 5);
  // The 天天樂 draw is the newest of all, yet it stays out because the list is for one game.
  EXPECT_EQ(firstColumn(drawList(db(), GameKind::Jin539)), (QStringList{"130105", "121229"}));
  EXPECT_TRUE(firstColumn(drawList(db(), GameKind::DaLeTou)).isEmpty());
}

TEST_P(ViewsTest, PartyListSumsAndCounts) {
  // 0003 is stored before 0001, so the order by code checked below is the query's work.
  addLedgerRow({test::J539, "130101", "0003", "丙", "113/01/01", 0, 1, 0, 0});
  addLedgerRow({test::J539, "130101", "0001", "甲", "113/01/01", 99, 200, 0, 0});
  addLedgerRow({test::J539, "130102", "0001", "甲", "113/01/02", 0, 300, 0, 0});
  addLedgerRow({"收款", "", "0001", "甲", "113/01/03", 0, 0, -150, 0});
  auto q = partyList(db());
  ASSERT_TRUE(q.ok());
  ASSERT_EQ(q->rows.size(), 2u);
  EXPECT_EQ(q->fields, (QStringList{"原編號", "原客戶", "應收應付", "累計", "筆數"}));
  EXPECT_EQ(q->rows[0][0], QStringLiteral("0001"));
  // 200 + 300 + 0 = 500 due; the offset of -150 then makes 350. The stored 累計 is 0 in these rows,
  // so the list works the figure out itself.
  EXPECT_DOUBLE_EQ(q->rows[0][2].toDouble(), 500);
  EXPECT_DOUBLE_EQ(q->rows[0][3].toDouble(), 350);  // the opening 99 is left out
  EXPECT_EQ(q->rows[0][4].toInt(), 3);
  EXPECT_EQ(q->rows[1][0], QStringLiteral("0003"));
}

TEST_P(ViewsTest, PostedListOfTheDrawOnly) {
  addLedgerRow({test::J539, "130101", "B", "乙", "113/01/01", 0, 1, 0, 0});
  addLedgerRow({test::J539, "130101", "A", "甲", "113/01/01", 0, 2, 0, 0});
  // Same period number under another game: the period alone does not identify a draw.
  addLedgerRow({test::TTL, "130101", "C", "丙", "113/01/01", 0, 3, 0, 0});
  EXPECT_EQ(firstColumn(postedList(db(), GameKind::Jin539, "130101")), (QStringList{"A", "B"}));
}

TEST_P(ViewsTest, VoucherListModes) {
  db::Transaction tx(db());
  for (int i = 0; i < 1500; ++i) {
    // Dates spread over 1500 days, stored newest first so the order must come from the query.
    const QDate day = QDate(2024, 5, 16).addDays(-i);
    ASSERT_TRUE(db::execute(db(),
                            QStringLiteral("INSERT INTO \"收付記錄\" (\"收款單號\", \"收款日期\", "
                                           "\"客戶代號\", \"類別\") VALUES (?, ?, ?, '收款')"),
                            {QString::number(i), tovak::RocDate(day), QString(i % 2 ? "A" : "B")}));
  }
  ASSERT_TRUE(tx.commit());
  const RecentWindow window = RecentWindow::forDay(QDate(2024, 5, 16));
  const QStringList inWindow = firstColumn(voucherList(db(), {window, std::nullopt, ""}), 2);
  // 30 days back plus the day itself make 31 rows.
  ASSERT_EQ(inWindow.size(), 31);  // both ends included
  EXPECT_EQ(inWindow.first(), QStringLiteral("113/04/16"));
  EXPECT_EQ(inWindow.last(), QStringLiteral("113/05/16"));
  // Odd distances from 16 May belong to A: 1, 3 and so on to 29 make 15.
  EXPECT_EQ(firstColumn(voucherList(db(), {window, std::nullopt, "A"})).size(), 15);

  const QStringList first = firstColumn(voucherList(db(), {std::nullopt, 1000, ""}), 2);
  ASSERT_EQ(first.size(), 1000);
  EXPECT_EQ(first.first(), tovak::RocDate(QDate(2024, 5, 16).addDays(-1499)));  // oldest first
  EXPECT_EQ(firstColumn(voucherList(db(), {std::nullopt, std::nullopt, ""})).size(), 1500);
  // The party filter comes before the limit. Cutting to the oldest 1000 rows first would leave
  // only 500 of A's 750.
  EXPECT_EQ(firstColumn(voucherList(db(), {std::nullopt, 1000, "A"})).size(), 750);
}

TEST_P(ViewsTest, LedgerDetailInChainOrderWithWindow) {
  addLedgerRow({"收款", "", "A", "甲", "113/05/10", 0, 0, -5, 0});
  addLedgerRow({test::TTL, "130510", "A", "甲", "113/05/10", 0, 1, 0, 0});
  addLedgerRow({test::J539, "130301", "A", "甲", "113/03/01", 0, 1, 0, 0});
  addLedgerRow({test::J539, "130301", "B", "乙", "113/03/01", 0, 1, 0, 0});
  const RecentWindow window = RecentWindow::forDay(QDate(2024, 5, 16));
  // The March row comes first. On 113/05/10 the draw row precedes the receipt, although the
  // receipt was stored earlier.
  EXPECT_EQ(firstColumn(ledgerDetail(db(), {"A", std::nullopt})), (QStringList{test::J539, test::TTL, "收款"}));
  // The window starts on 113/04/16, so the March row drops out.
  EXPECT_EQ(firstColumn(ledgerDetail(db(), {"A", window})), (QStringList{test::TTL, "收款"}));
  EXPECT_EQ(firstColumn(ledgerDetail(db(), {"B", std::nullopt}), DetailPartyColumn), (QStringList{"B"}));
  EXPECT_TRUE(firstColumn(ledgerDetail(db(), {"B", window})).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Profiles, ViewsTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger
