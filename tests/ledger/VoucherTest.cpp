/*
 * Checks the life of one voucher: its amounts are formatted, it gets a number, it is stored in
 * 收付記錄 with a linked row in 收付累計, and the party's later rows are chained again. Deleting runs the
 * same path backwards. Most tests plant draw rows, post through the fixture and read the party's
 * rows back in storing order, so a new voucher is the last row even when its date puts it first in
 * the chain. The link between the two tables is 來源序號, which holds the voucher's 序號.
 */
#include <gtest/gtest.h>

#include "ledger/LedgerChain.h"
#include "ledger/LedgerFixture.h"
#include "ledger/Vouchers.h"

namespace tovak::ledger {
namespace {

using test::LedgerRow;

class VoucherTest : public test::LedgerTest {
 protected:
  const QDate today{2024, 5, 16};
  // The fixed day and the station character "3" make every number here begin with 2405163.
  Result<PostedVoucher> post(VoucherInput in, const AmountFormats& f) {
    return PostReceiptOrPayment(db(), in, f, today, "3");
  }
  VoucherInput voucher(bool receipt, const QString& amount, const QString& allowance,
                       const QString& date = "113/05/16") {
    return {date, "A", "甲", receipt, amount, allowance, "王"};
  }
};

TEST(VoucherTotal, PlainDecimalText) {
  EXPECT_EQ(UpdateVoucherTotal("150", "0.5"), QStringLiteral("150.5"));
  EXPECT_EQ(UpdateVoucherTotal("100", "20"), QStringLiteral("120"));
  // The total reads the leading digits and ignores the rest, so unfinished typing still gives a
  // figure.
  EXPECT_EQ(UpdateVoucherTotal("12abc", ""), QStringLiteral("12"));
}

// 100 + 20 on a balance of 500: a receipt gives -120/380, a payment +120/620.
TEST_P(VoucherTest, ReceiptAndPaymentMoveTheBalance) {
  struct Case {
    bool receipt;
    double offset, balance;
  } cases[] = {{true, -120, 380}, {false, 120, 620}};
  for (const Case& c : cases) {
    // Only the ledger is cleared. The first case's voucher stays in 收付記錄, which is why the voucher
    // is looked up by its 序號 below.
    db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\""));
    addLedgerRow({test::J539, "130501", "A", "甲", "113/05/01", 0, 500, 0, 500});
    auto done = post(voucher(c.receipt, "100", "20"), plain);
    ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
    const auto rows = rowsOf("A");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].game, c.receipt ? ReceiptKind : PaymentKind);
    EXPECT_DOUBLE_EQ(rows[1].opening, 500);
    EXPECT_DOUBLE_EQ(rows[1].offset, c.offset);
    EXPECT_DOUBLE_EQ(rows[1].balance, c.balance);
    EXPECT_DOUBLE_EQ(rows[1].due, 0);
    EXPECT_EQ(rows[1].source, done->serial);
    auto v = db::exec(db(),
                      QStringLiteral("SELECT \"收款單號\", \"總金額\", \"類別\", \"承辦人\" "
                                     "FROM \"收付記錄\" WHERE \"序號\" = ?"),
                      {done->serial});
    ASSERT_TRUE(v.ok() && v->next());
    EXPECT_EQ(v->value(0).toString(), done->receiptNumber);
    // The voucher keeps its total without a sign, 120 in both cases. The direction shows in 類別 and
    // in the sign of the ledger row's offset.
    EXPECT_DOUBLE_EQ(v->value(1).toDouble(), 120);
    EXPECT_EQ(v->value(2).toString(), c.receipt ? ReceiptKind : PaymentKind);
    EXPECT_EQ(v->value(3).toString(), QStringLiteral("王"));
  }
}

// Amounts go through AmountFormat; 0 + 50 is accepted; a payment can bring -300 to 0.
TEST_P(VoucherTest, AmountsThroughFormat) {
  ASSERT_TRUE(post(voucher(true, "100.6", "0"), plain).ok());
  auto v = db::scalar(db(), QStringLiteral("SELECT \"金額\" FROM \"收付記錄\""));
  // The plain format has no decimals, so 100.6 is stored as 101, and the ledger offset follows the
  // rounded amount, not the typed one.
  EXPECT_DOUBLE_EQ(v->toDouble(), 101);
  EXPECT_DOUBLE_EQ(rowsOf("A")[0].offset, -101);

  addLedgerRow({test::J539, "130501", "B", "乙", "113/05/01", 0, -300, 0, -300});
  VoucherInput pay{"113/05/16", "B", "乙", false, "0", "300", ""};
  ASSERT_TRUE(post(pay, plain).ok());
  // -300 + 300 = 0. The amount itself is 0 here, so the allowance alone carries the payment.
  EXPECT_DOUBLE_EQ(rowsOf("B")[1].balance, 0);

  VoucherInput allowanceOnly{"113/05/16", "D", "丁", true, "0", "50", ""};
  ASSERT_TRUE(post(allowanceOnly, wide).ok());
  EXPECT_DOUBLE_EQ(rowsOf("D")[0].offset, -50);
}

TEST_P(VoucherTest, BadInputStoresNothing) {
  const VoucherInput bad[] = {
      {"113/05/16", "A", "甲", true, "0", "0", ""},     // total 0
      {"113/05/16", "A", "甲", true, "10", "-20", ""},  // total below 0
      {"113/05/16", "", "甲", true, "10", "0", ""},     // no code
      {"113/05/16", "A", "", true, "10", "0", ""},      // no name
  };
  for (const VoucherInput& in : bad) {
    // The sum is what counts: 10 with an allowance of -20 gives -10 and is refused, while 0 with
    // 50 passes in the test above.
    auto r = post(in, plain);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, QStringLiteral("資料錯誤!"));
    EXPECT_EQ(r.error().caption, QStringLiteral("訊息"));
  }
  // Counted once after all the cases, so a row left by any of them shows up, in either table.
  EXPECT_EQ(count("\"收付記錄\""), 0);
  EXPECT_EQ(count("\"收付累計\""), 0);
}

// The number is made when storing: 0001, then 0002; the next one is handed back.
TEST_P(VoucherTest, ReceiptNumbersFollowEachOther) {
  auto first = post(voucher(true, "10", "0"), plain);
  auto second = post(voucher(true, "10", "0"), plain);
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_EQ(first->receiptNumber, QStringLiteral("2405163") + "0001");
  // The number handed back is the one the next voucher really takes, as the second post shows,
  // provided nothing else is stored in between.
  EXPECT_EQ(first->nextNumber, QStringLiteral("2405163") + "0002");
  EXPECT_EQ(second->receiptNumber, QStringLiteral("2405163") + "0002");
  EXPECT_EQ(second->nextNumber, QStringLiteral("2405163") + "0003");
}

TEST_P(VoucherTest, FullDayIsRefusedAndStoresNothing) {
  // The stored number carries station A while the voucher is for station 3. The four-digit
  // sequence is shared by all stations of a day, so 9999 leaves no number for anyone.
  ASSERT_TRUE(db::execute(db(), QStringLiteral("INSERT INTO \"收付記錄\" (\"收款單號\") VALUES (?)"),
                          {QStringLiteral("240516A9999")}));
  auto r = post(voucher(true, "10", "0"), plain);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(count("\"收付記錄\""), 1);
  EXPECT_EQ(count("\"收付累計\""), 0);
}

// A receipt dated between two draw rows lands between them; later rows move by its amount.
// A back-dated receipt before every row takes the opening balance, never counted twice.
TEST_P(VoucherTest, BackDatedReceiptsChainInPlace) {
  addLedgerRow({test::J539, "130501", "A", "甲", "113/05/01", 10, 100, 0, 110});
  addLedgerRow({test::J539, "130510", "A", "甲", "113/05/10", 110, 50, 0, 160});
  ASSERT_TRUE(post(voucher(true, "30", "0", "113/05/05"), plain).ok());
  auto rows = rowsOf("A");
  // rows[2] is the new receipt: it opens with the 110 of 1 May and closes at 110 - 30 = 80. The
  // row of 10 May then opens with 80 and closes at 80 + 50 = 130.
  EXPECT_DOUBLE_EQ(rows[2].opening, 110);
  EXPECT_DOUBLE_EQ(rows[2].balance, 80);
  EXPECT_DOUBLE_EQ(rows[1].opening, 80);
  EXPECT_DOUBLE_EQ(rows[1].balance, 130);

  ASSERT_TRUE(post(voucher(true, "5", "0", "113/04/01"), plain).ok());
  rows = rowsOf("A");
  EXPECT_DOUBLE_EQ(rows[3].opening, 10);  // the opening balance moves to the new first row
  EXPECT_DOUBLE_EQ(rows[3].balance, 5);
  EXPECT_DOUBLE_EQ(rows[1].balance, 125);  // 10 - 5 + 100 - 30 + 50
}

// A voucher dated before every row of the party opens with that row's opening balance, passed
// through AmountFormat as every previous balance is: whole, or two places in the wide profile.
TEST_P(VoucherTest, AnOpeningBalanceTakenOverIsRounded) {
  // Halves round away from zero: -10.5 becomes -11, and the receipt of 5 brings it to -16. In the
  // wide profile 10.456 becomes 10.46, which leaves 5.46.
  struct Case {
    bool wideProfile;
    double opening;
    double voucherOpening, voucherBalance;
  } cases[] = {{false, 10.4, 10, 5}, {false, -10.5, -11, -16}, {true, 10.456, 10.46, 5.46}};
  for (const Case& c : cases) {
    db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\""));
    addLedgerRow({test::J539, "130501", "A", "甲", "113/05/01", c.opening, 100, 0, 0});
    ASSERT_TRUE(post(voucher(true, "5", "0", "113/04/01"), c.wideProfile ? wide : plain).ok());
    const auto rows = rowsOf("A");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[1].opening, c.voucherOpening) << c.opening;
    // 10.46 - 5 is not exact in binary, hence the tolerance.
    EXPECT_NEAR(rows[1].balance, c.voucherBalance, 1e-9) << c.opening;
  }
}

TEST_P(VoucherTest, DeleteVoucherTakesItsLedgerRowAlong) {
  addLedgerRow({test::J539, "130501", "A", "甲", "113/05/01", 0, 100, 0, 100});
  auto done = post(voucher(true, "40", "0", "113/05/02"), plain);
  // Planted with the opening that holds while the voucher exists, 100 - 40 = 60, so the deletion
  // has to correct this row.
  addLedgerRow({test::J539, "130510", "A", "甲", "113/05/10", 60, 10, 0, 70});
  ASSERT_TRUE(done.ok());

  QString asked;
  // Records the question and its caption, then declines, so the test can check both the wording
  // and that a refusal deletes nothing.
  auto no = [&](const QString& m, const QString& c) {
    asked = m + "|" + c;
    return false;
  };
  EXPECT_EQ(*DeleteVoucher(db(), done->serial, plain, no), DeleteOutcome::Cancelled);
  EXPECT_EQ(asked, QStringLiteral("確定刪除資料序號: %1|確認").arg(done->serial));
  EXPECT_EQ(count("\"收付記錄\""), 1);
  // With no voucher chosen the outcome is the same as a refusal.
  EXPECT_EQ(*DeleteVoucher(db(), std::nullopt, plain, no), DeleteOutcome::Cancelled);

  auto yes = [](const QString&, const QString&) { return true; };
  EXPECT_EQ(*DeleteVoucher(db(), done->serial, plain, yes), DeleteOutcome::Deleted);
  EXPECT_EQ(count("\"收付記錄\""), 0);
  const auto rows = rowsOf("A");
  ASSERT_EQ(rows.size(), 2u);
  // With the voucher's row gone, rows[1] is the draw of 10 May: it opens with 100 again and closes
  // at 100 + 10 = 110.
  EXPECT_DOUBLE_EQ(rows[1].opening, 100);
  EXPECT_DOUBLE_EQ(rows[1].balance, 110);

  // A voucher whose ledger row is gone: the voucher is deleted, the message follows.
  auto lone = post(voucher(true, "1", "0"), plain);
  // Cuts the link by removing only the ledger row, leaving the voucher in place.
  db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\" WHERE \"來源序號\" = ?"), {lone->serial});
  EXPECT_EQ(*DeleteVoucher(db(), lone->serial, plain, yes), DeleteOutcome::LinkMissing);
  EXPECT_EQ(count("\"收付記錄\""), 0);
}

// Runs every TEST_P above once for each profile; the VoucherTotal test needs no database and runs
// once.
INSTANTIATE_TEST_SUITE_P(Profiles, VoucherTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger
