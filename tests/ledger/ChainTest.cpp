#include <gtest/gtest.h>

#include "ledger/LedgerChain.h"
#include "ledger/LedgerFixture.h"
#include "ledger/ReceiptNumbers.h"

namespace tovak::ledger {
namespace {

using test::LedgerRow;

class ChainTest : public test::LedgerTest {};

// One row: its 累計 is its own opening + due + offset, through AmountFormat.
TEST_P(ChainTest, OneRowRoundsHalfAwayFromZero) {
  struct Case {
    double opening, due, offset;
    bool wideProfile;
    double balance;
  } cases[] = {
      {0, 12.5, 0, false, 13},   {0, -12.5, 0, false, -13},     {100, 0, -30, false, 70},
      {0, 2.675, 0, true, 2.68}, {0.004, 1.001, 0, true, 1.01},
  };
  for (const Case& c : cases) {
    const QString code = QStringLiteral("P%1").arg(&c - cases);
    addLedgerRow({test::J539, "130101", code, "甲", "113/01/01", c.opening, c.due, c.offset, 999});
    ASSERT_TRUE(RechainLedgerBalances(db(), code, c.wideProfile ? wide : plain));
    const auto rows = rowsOf(code);
    EXPECT_DOUBLE_EQ(rows[0].opening, c.opening) << code.toStdString();
    EXPECT_DOUBLE_EQ(rows[0].balance, c.balance) << code.toStdString();
  }
}

// Rows out of insertion order: the chain follows 轉帳日期, then 彩券別 by code point, keeps
// the first row's opening balance and carries each 累計 into the next 上期未付.
TEST_P(ChainTest, ChainFollowsDateThenGameAndKeepsOpening) {
  const qint64 late = addLedgerRow({test::J539, "130110", "A", "甲", "113/01/10", 7, 100, 0, 0});
  const qint64 receipt = addLedgerRow({"收款", "", "A", "甲", "113/01/05", 0, 0, -50, 0});
  const qint64 first = addLedgerRow({test::TTL, "130105", "A", "甲", "113/01/05", 40, 30, 0, 0});
  const qint64 early = addLedgerRow({test::DLT, "130101", "A", "甲", "113/01/01", 40, 20, 0, 0});
  addLedgerRow({test::J539, "130101", "B", "乙", "113/01/01", 5, 1, 0, 0});  // another party
  ASSERT_TRUE(RechainLedgerBalances(db(), "A", plain));

  // 天天樂 (U+5929) sorts before 收款 (U+6536) on the same day.
  std::map<qint64, std::pair<double, double>> expected{
      {early, {40, 60}}, {first, {60, 90}}, {receipt, {90, 40}}, {late, {40, 140}}};
  auto q = db::exec(db(), QStringLiteral("SELECT \"序號\", \"上期未付\", \"累計\" FROM \"收付累計\" "
                                         "WHERE \"原編號\" = 'A'"));
  ASSERT_TRUE(q.ok());
  while (q->next()) {
    const auto& e = expected.at(q->value(0).toLongLong());
    EXPECT_DOUBLE_EQ(q->value(1).toDouble(), e.first);
    EXPECT_DOUBLE_EQ(q->value(2).toDouble(), e.second);
  }
  EXPECT_DOUBLE_EQ(rowsOf("B")[0].balance, 0);  // untouched
}

TEST_P(ChainTest, WideProfileKeepsTwoDecimals) {
  addLedgerRow({test::J539, "130101", "A", "甲", "113/01/01", 0.5, 10.255, 0, 0});
  addLedgerRow({test::J539, "130102", "A", "甲", "113/01/02", 0, 1.111, 0, 0});
  ASSERT_TRUE(RechainLedgerBalances(db(), "A", wide));
  const auto rows = rowsOf("A");
  EXPECT_DOUBLE_EQ(rows[0].balance, 10.76);
  EXPECT_DOUBLE_EQ(rows[1].opening, 10.76);
  EXPECT_DOUBLE_EQ(rows[1].balance, 11.87);
}

// A party without rows: nothing to chain, and no other party's row is touched.
TEST_P(ChainTest, NoRowsDoesNothing) {
  addLedgerRow({test::J539, "130101", "B", "乙", "113/01/01", 5, 1, 0, 999});
  EXPECT_TRUE(RechainLedgerBalances(db(), "NONE", plain));
  EXPECT_TRUE(rowsOf("NONE").empty());
  EXPECT_DOUBLE_EQ(rowsOf("B")[0].balance, 999);
}

// The sequence of the day is shared by every station; 9999 is the last.
TEST_P(ChainTest, ReceiptNumberSequence) {
  const QDate day(2024, 5, 16);
  EXPECT_EQ(*MakeReceiptNumber(db(), day, "3"), QStringLiteral("2405163") + "0001");
  auto store = [&](const QString& number) {
    ASSERT_TRUE(db::execute(db(), QStringLiteral("INSERT INTO \"收付記錄\" (\"收款單號\") VALUES (?)"), {number}));
  };
  store(
      "2405163"
      "0001");
  store(
      "240516A"
      "0007");  // another station, higher sequence
  store(
      "2405153"
      "0050");  // another day
  EXPECT_EQ(*MakeReceiptNumber(db(), day, "3"), QStringLiteral("2405163") + "0008");
  store(
      "240516B"
      "9999");
  auto full = MakeReceiptNumber(db(), day, "3");
  ASSERT_FALSE(full.ok());
  EXPECT_EQ(full.error().message, QStringLiteral("今天的收款單號已用完(9999張),未儲存任何資料"));
}

TEST(LedgerWeekday, SundayAndMonday) {
  EXPECT_EQ(ledgerWeekday("113/05/19"), QStringLiteral("日"));
  EXPECT_EQ(ledgerWeekday("113/05/20"), QStringLiteral("一"));
  EXPECT_EQ(ledgerWeekday("x"), QString());
}

INSTANTIATE_TEST_SUITE_P(Profiles, ChainTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger
