#include <gtest/gtest.h>

#include <QDate>

#include <map>

#include "ledger/Corrections.h"
#include "ledger/DrawPosting.h"
#include "ledger/LedgerChain.h"
#include "ledger/LedgerFixture.h"
#include "ledger/ReceiptNumbers.h"
#include "ledger/Vouchers.h"

namespace tovak::ledger {
namespace {

using test::LedgerRow;

class ChainTest : public test::LedgerTest {};

// One row: its 累計 is its own opening + due + offset, rounded half away from zero as its
// posting rounds it: a draw row through AmountFormatFine, a receipt or payment row through
// AmountFormat.
TEST_P(ChainTest, OneRowRoundsHalfAwayFromZero) {
  struct Case {
    const char* game;
    double opening, due, offset;
    bool wideProfile;
    double balance;
  } cases[] = {
      {"收款", 0, 0, -12.5, false, -13},       {"付款", 0, 0, 12.5, false, 13},
      {"收款", 100, 0, -30, false, 70},        {"今彩539", 0, 12.5, 0, false, 12.5},
      {"今彩539", 0, -12.25, 0, false, -12.3}, {"收款", 0, 0, 2.675, true, 2.68},
      {"今彩539", 0, 2.6755, 0, true, 2.676},  {"今彩539", 0.004, 1.001, 0, true, 1.005},
  };
  for (const Case& c : cases) {
    const QString code = QStringLiteral("P%1").arg(&c - cases);
    addLedgerRow({QString::fromUtf8(c.game), "130101", code, "甲", "113/01/01", c.opening, c.due, c.offset, 999});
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

// The wide-decimal profile: draw rows keep three decimals, the balance brought forward two.
TEST_P(ChainTest, WideProfileKeepsTwoDecimalsBroughtForward) {
  addLedgerRow({test::J539, "130101", "A", "甲", "113/01/01", 0.5, 10.255, 0, 0});
  addLedgerRow({test::J539, "130102", "A", "甲", "113/01/02", 0, 1.111, 0, 0});
  ASSERT_TRUE(RechainLedgerBalances(db(), "A", wide));
  const auto rows = rowsOf("A");
  EXPECT_DOUBLE_EQ(rows[0].balance, 10.755);
  EXPECT_DOUBLE_EQ(rows[1].opening, 10.76);
  EXPECT_DOUBLE_EQ(rows[1].balance, 11.871);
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

// A book built as the operator builds it, in chain order: draws carried day by day and
// vouchers between them, with amounts of cents (a due of 20.45 kept as 20.5, a payment of
// 1000.5 kept as 1001, each rounding its sum the other way against the balance's sign). Each
// row keeps what its own posting stored through the later postings; a rechain of each party
// and 所有客戶累計重算 then change no row's 上期未付 or 累計, in either profile.
TEST_P(ChainTest, ABookPostedInChainOrderIsLeftAsItIsByARecompute) {
  const struct {
    const char* name;
    const AmountFormats& formats;
  } profiles[] = {{"default", plain}, {"wide decimals", wide}};
  const QStringList parties{"0001", "0002"};
  using Book = std::map<qint64, std::pair<double, double>>;  // 序號: 上期未付, 累計
  const auto book = [this] {
    Book all;
    auto q = db::exec(db(), QStringLiteral("SELECT \"序號\", \"上期未付\", \"累計\" FROM \"收付累計\""));
    EXPECT_TRUE(q.ok());
    while (q && q->next()) all[q->value(0).toLongLong()] = {q->value(1).toDouble(), q->value(2).toDouble()};
    return all;
  };
  for (const auto& profile : profiles) {
    SCOPED_TRACE(profile.name);
    for (const char* table : {"收付累計", "收付記錄", "下注資料", "應收應付"})
      ASSERT_TRUE(db::execute(db(), QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromUtf8(table))));
    Book posted;  // each row as its own posting stored it
    const auto keepNewRows = [&] {
      for (const auto& [serial, amounts] : book()) posted.try_emplace(serial, amounts);
    };
    const auto carry = [&](GameKind game, const QString& name, const char* period, const char* date, double stake1,
                           double wins1, double stake2, double wins2) {
      addDraw(name, period, date, 2);
      addBet(name, period, "客戶", "0001", "甲", stake1, wins1);
      addBet(name, period, "客戶", "0002", "乙", stake2, wins2);
      ASSERT_TRUE(PostDrawToLedger(db(), {game, period, date}, profile.formats).ok());
      keepNewRows();
    };
    const auto voucher = [&](const char* code, const char* name, bool receipt, const char* amount,
                             const char* allowance) {
      ASSERT_TRUE(PostReceiptOrPayment(db(), {"113/05/03", code, name, receipt, amount, allowance, ""}, profile.formats,
                                       QDate(2024, 5, 3), "1")
                      .ok());
      keepNewRows();
    };
    carry(GameKind::Jin539, test::J539, "130501", "113/05/01", 100, 5610.9, 123.45, 0);  // -5510.9, 123.45
    carry(GameKind::Jin539, test::J539, "130502", "113/05/02", 20.45, 0, 0.25, 0);
    voucher("0001", "甲", false, "1000.5", "0");
    voucher("0002", "乙", true, "50", "0.4");
    carry(GameKind::DaLeTou, test::DLT, "130504", "113/05/04", 0, 0.3, 10.15, 0.0005);
    ASSERT_EQ(posted.size(), 8u);
    ASSERT_DOUBLE_EQ(rowsOf("0001")[0].balance, -5510.9);

    const auto sameAsPosted = [&](const char* after) {
      const Book now = book();
      for (const auto& [serial, amounts] : posted) {
        EXPECT_DOUBLE_EQ(now.at(serial).first, amounts.first) << "上期未付 of row " << serial << " after " << after;
        EXPECT_DOUBLE_EQ(now.at(serial).second, amounts.second) << "累計 of row " << serial << " after " << after;
      }
    };
    sameAsPosted("the later postings");
    for (const QString& code : parties) ASSERT_TRUE(RechainLedgerBalances(db(), code, profile.formats));
    sameAsPosted("a rechain");
    ASSERT_TRUE(RecomputeAllBalances(db(), parties, profile.formats, {}));
    sameAsPosted("所有客戶累計重算");
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ChainTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger
