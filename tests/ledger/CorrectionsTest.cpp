/*
 * Tests how stored ledger rows are deleted, edited and recomputed, and what that does to the
 * running balances of a party. Each test starts from the same three chained rows, the last of them
 * tied to a voucher, then calls a correction and reads the stored balances back. Deleting rechains
 * the remaining rows at once, while an edit only stores its cells and leaves the balances to a
 * later recompute. Other cases check that a refused batch stores nothing, and that back-dated and
 * long ledgers chain properly.
 */
#include <gtest/gtest.h>

#include "ledger/Corrections.h"
#include "ledger/DrawPosting.h"
#include "ledger/LedgerFixture.h"
#include "ledger/Vouchers.h"

namespace tovak::ledger {
namespace {

Ask answer(bool yes, QString* asked = nullptr) {
  return [=](const QString& m, const QString& c) {
    if (asked) *asked = m + "|" + c;
    return yes;
  };
}

class CorrectionsTest : public test::LedgerTest {
 protected:
  // A chained party: 10 → +100 → +50 (draw rows) → -40 (a receipt with its voucher).
  void SetUp() override {
    test::LedgerTest::SetUp();
    // A skip in the base set-up returns only from that function, so without this check the rows
    // below would still be added.
    if (IsSkipped()) return;
    first = addLedgerRow({test::J539, "130501", "A", "甲", "113/05/01", 10, 100, 0, 110});
    middle = addLedgerRow({test::J539, "130505", "A", "甲", "113/05/05", 110, 50, 0, 160});
    // Posted after both draw rows so that it continues from their balance: 160 − 40 = 120.
    auto v = PostReceiptOrPayment(db(), {"113/05/08", "A", "甲", true, "40", "0", ""}, plain, QDate(2024, 5, 8), "1");
    ASSERT_TRUE(v.ok());
    voucher = v->serial;
    // 來源序號 holds the voucher's serial, the link by which the receipt's ledger row is found.
    receiptRow = db::scalar(db(),
                            QStringLiteral("SELECT \"序號\" FROM \"收付累計\" WHERE "
                                           "\"來源序號\" = ?"),
                            {voucher})
                     ->toLongLong();
  }
  // Reads the stored 累計 without recalculating it, so a test can see a balance that is still out of
  // date.
  double balanceOf(qint64 serial) {
    return db::scalar(db(), QStringLiteral("SELECT \"累計\" FROM \"收付累計\" WHERE \"序號\" = ?"), {serial})
        ->toDouble();
  }

 public:
  // Public because the case table takes pointers to these members through CorrectionsTest; from a
  // derived test class, C++ does not allow that for protected members.
  qint64 first = 0, middle = 0, receiptRow = 0, voucher = 0;
};

TEST_P(CorrectionsTest, DeletingRows) {
  struct Case {
    const char* what;
    // A member pointer rather than a serial, since the rows are added afresh for every case and
    // their serials are known only afterwards.
    qint64 CorrectionsTest::*row;
    qint64 vouchersLeft;
    // Without the middle row the receipt falls from 120 to 120 − 50 = 70; without the earliest it
    // stays at 120.
    double lastBalance;  // of the receipt row, or of the middle row when it goes
    QString question;    // names the row: date, game, amount
  } cases[] = {
      {"middle draw row: later rows drop by its due", &CorrectionsTest::middle, 1, 70,
       "確定刪除資料,113/05/05 今彩539 50|確認"},
      {"earliest row: the balance stays", &CorrectionsTest::first, 1, 120, "確定刪除資料,113/05/01 今彩539 100|確認"},
      {"receipt row: its voucher goes too", &CorrectionsTest::receiptRow, 0, 0, "確定刪除資料,113/05/08 收款 -40|確認"},
  };
  for (const Case& c : cases) {
    // Gives each case untouched rows. The framework has already run SetUp once and runs TearDown
    // after the last case, so the calls stay paired.
    TearDown();
    SetUp();
    QString asked;
    const qint64 target = this->*c.row;
    auto r = DeleteLedgerRow(db(), target, plain, answer(true, &asked));
    ASSERT_TRUE(r.ok()) << c.what;
    EXPECT_EQ(*r, DeleteOutcome::Deleted) << c.what;
    EXPECT_EQ(asked, c.question) << c.what;
    EXPECT_EQ(count("\"收付記錄\""), c.vouchersLeft) << c.what;
    // A deleted receipt row has no balance to read, so the middle row is checked instead; nothing
    // before the deletion point may change.
    if (target == receiptRow)
      EXPECT_DOUBLE_EQ(balanceOf(middle), 160) << c.what;
    else
      EXPECT_DOUBLE_EQ(balanceOf(receiptRow), c.lastBalance) << c.what;
  }
}

TEST_P(CorrectionsTest, DeletingAsksAndMissingVoucherStillRechains) {
  // Two ways to cancel: the answer is no, or no row is chosen even though the answer would be yes.
  // The count below shows that neither removed a row.
  EXPECT_EQ(*DeleteLedgerRow(db(), middle, plain, answer(false)), DeleteOutcome::Cancelled);
  EXPECT_EQ(*DeleteLedgerRow(db(), std::nullopt, plain, answer(true)), DeleteOutcome::Cancelled);
  EXPECT_EQ(count("\"收付累計\""), 3);

  db::execute(db(), QStringLiteral("DELETE FROM \"收付記錄\""));
  // Sets the middle row's due to 0 but leaves its stored balance at 160, so only a real rechain
  // can turn it into 110 + 0 = 110.
  db::execute(db(), QStringLiteral("UPDATE \"收付累計\" SET \"應收應付\" = 0 WHERE \"序號\" = ?"), {middle});
  // The ledger row still names a voucher that is gone; the outcome reports this, yet the row
  // itself is deleted, leaving two.
  EXPECT_EQ(*DeleteLedgerRow(db(), receiptRow, plain, answer(true)), DeleteOutcome::LinkMissing);
  EXPECT_EQ(count("\"收付累計\""), 2);
  EXPECT_DOUBLE_EQ(balanceOf(middle), 110);  // rebuilt all the same
}

// An edited due changes no balance until the recompute; a second recompute changes nothing.
TEST_P(CorrectionsTest, EditThenRecompute) {
  ASSERT_TRUE(StoreLedgerEdits(db(), {{middle, "應收應付", "0"}}));
  EXPECT_DOUBLE_EQ(balanceOf(middle), 160);
  EXPECT_DOUBLE_EQ(balanceOf(receiptRow), 120);
  int seen = 0;
  // The callback gets the number of parties finished, so one code ends at 1. The chain becomes 110
  // + 0 = 110, then 110 − 40 = 70.
  ASSERT_TRUE(RecomputeAllBalances(db(), {"A"}, plain, [&](int done) { seen = done; }));
  EXPECT_EQ(seen, 1);
  EXPECT_DOUBLE_EQ(balanceOf(middle), 110);
  EXPECT_DOUBLE_EQ(balanceOf(receiptRow), 70);
  const auto before = rowsOf("A");
  ASSERT_TRUE(RecomputeAllBalances(db(), {"A"}, plain));
  const auto after = rowsOf("A");
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_DOUBLE_EQ(after[i].opening, before[i].opening);
    EXPECT_DOUBLE_EQ(after[i].balance, before[i].balance);
  }
  EXPECT_TRUE(RecomputeAllBalances(db(), {}, plain));  // an empty list: only the message
}

TEST_P(CorrectionsTest, BadEditsStoreNothing) {
  // All but the last batch begin with a valid edit that would set the middle balance to 5. If it
  // still reads 160 afterwards, the bad cell has held back the good one too.
  const std::vector<LedgerEdit> bad[] = {
      {{middle, "累計", "5"}, {first, "應收應付", "abc"}},
      {{middle, "累計", "5"}, {first, "應收應付", "inf"}},
      {{middle, "累計", "5"}, {first, "應收應付", "nan"}},
      {{middle, "累計", "5"}, {first, "沖銷金額", "1e308"}},
      {{middle, "累計", "5"}, {first, "上期未付", ""}},
      {{middle, "累計", "5"}, {first, "轉帳日期", "113/13/01"}},
      {{middle, "原編號", "B"}},
  };
  for (const auto& edits : bad) {
    auto s = StoreLedgerEdits(db(), edits);
    EXPECT_FALSE(s.ok());
    EXPECT_DOUBLE_EQ(balanceOf(middle), 160);
  }
  // The new date puts the middle row after the receipt of 113/05/08, so the chain runs 110, then
  // 110 − 40 = 70, then 70 + 50 = 120.
  ASSERT_TRUE(StoreLedgerEdits(db(), {{middle, "轉帳日期", "113/05/09"}, {middle, "期別", "X"}}));
  ASSERT_TRUE(RecomputeAllBalances(db(), {"A"}, plain));
  EXPECT_DOUBLE_EQ(balanceOf(receiptRow), 70);  // the receipt now comes before the moved row
  EXPECT_DOUBLE_EQ(balanceOf(middle), 120);
}

// A typed text cell longer than its column, or holding a control character, is refused by
// name before any SQL, and no cell of the batch is stored.
TEST_P(CorrectionsTest, OverLongAndControlCharacterCellsAreRefusedByName) {
  struct Case {
    const char* column;
    QString text;
    // The two 期別 cases mark the limit: six characters are stored, seven are refused.
    bool stored;
  } cases[] = {
      {"期別", QStringLiteral("1234567"), false},
      {"原客戶", QString(51, QChar(0x7532)), false},
      {"彩券別", QStringLiteral("今彩") + QChar(0), false},
      {"星期", QStringLiteral("五六"), false},
      {"期別", QStringLiteral("123456"), true},
  };
  // Reads one column of the middle row. A column name cannot be bound as a value, so it is put
  // into the statement text.
  auto cell = [&](const char* column) {
    return db::scalar(
               db(),
               QStringLiteral("SELECT \"%1\" FROM \"收付累計\" WHERE \"序號\" = ?").arg(QString::fromUtf8(column)),
               {middle})
        ->toString();
  };
  for (const Case& c : cases) {
    const QString was = cell(c.column), shift = cell("轉帳日期");
    // The valid date edit comes first, so storing cell by cell would leave a changed date behind.
    const Status s = StoreLedgerEdits(db(), {{middle, "轉帳日期", "113/05/07"}, {middle, c.column, c.text}});
    EXPECT_EQ(s.ok(), c.stored) << c.column << " " << c.text.size();
    if (c.stored) continue;
    EXPECT_TRUE(s.error().message.contains(QString::fromUtf8(c.column))) << s.error().message.toStdString();
    // PostgreSQL's own messages carry the word ERROR; its absence shows the refusal was not the
    // server's.
    EXPECT_FALSE(s.error().message.contains(QStringLiteral("ERROR"))) << s.error().message.toStdString();
    EXPECT_EQ(cell(c.column), was) << c.column;
    EXPECT_EQ(cell("轉帳日期"), shift) << c.column;
  }
}

// Draw rows carry one decimal, and keep it through a recompute; the balance a row brings
// forward is whole. A back-dated first posting and a back-dated receipt give the true balance
// after the recompute.
TEST_P(CorrectionsTest, RecomputeAfterBackDatedPostings) {
  addBet(test::J539, "130420", "客戶", "A", "甲", 20.4, 0);
  addBet(test::J539, "130420", "客戶", "N", "新", 12.25, 0);
  ASSERT_TRUE(PostDrawToLedger(db(), {GameKind::Jin539, "130420", "113/04/20"}, plain).ok());
  // 12.25 is kept to one decimal and rounds up to 12.3.
  EXPECT_DOUBLE_EQ(rowsOf("N")[0].balance, 12.3);
  ASSERT_TRUE(
      PostReceiptOrPayment(db(), {"113/04/25", "N", "新", true, "5", "0", ""}, plain, QDate(2024, 5, 8), "1").ok());
  // N's draw balance of 12.3 is brought forward as 12, and the receipt of 5 leaves 7.
  ASSERT_TRUE(RecomputeAllBalances(db(), {"A", "N"}, plain));
  const auto a = rowsOf("A");
  // 10 (opening) + 20.4 → 30.4, brought forward as 30; then +100, +50, -40.
  EXPECT_DOUBLE_EQ(a.back().opening, 10);
  // Rows are listed as they were added, so the last one is the back-dated draw, although it comes
  // first in the chain.
  EXPECT_DOUBLE_EQ(a.back().balance, 30.4);
  // 30 + 100 = 130, then 180, then 180 − 40 = 140.
  EXPECT_DOUBLE_EQ(balanceOf(receiptRow), 140);
  EXPECT_DOUBLE_EQ(rowsOf("N")[0].balance, 12.3);
  EXPECT_DOUBLE_EQ(rowsOf("N")[1].balance, 7);
}

// A recompute that changes more rows than one write sends (several batches on the server):
// every row of every party is chained, each party's opening kept.
TEST_P(CorrectionsTest, RecomputeOfAManyRowLedger) {
  constexpr int Rows = 700;
  const QStringList parties{"P1", "P2"};
  {
    // The inner block ends this transaction before the recompute starts on the same database.
    db::Transaction tx(db());
    ASSERT_TRUE(tx.started());
    for (const QString& p : parties)
      for (int i = 0; i < Rows; ++i)
        ASSERT_TRUE(
            db::execute(db(),
                        QStringLiteral("INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原編號\", \"原客戶\", "
                                       "\"轉帳日期\", \"上期未付\", \"應收應付\", \"沖銷金額\", \"累計\") "
                                       "VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0)"),
                        {test::J539, QString::number(i), p, p, QDate(2020, 1, 1).addDays(i).toString("yyyy/MM/dd"),
                         i == 0 ? 5.0 : 0.0}));
    ASSERT_TRUE(tx.commit());
  }
  ASSERT_TRUE(RecomputeAllBalances(db(), parties, plain));
  for (const QString& p : parties) {
    const auto rows = rowsOf(p);
    ASSERT_EQ(rows.size(), size_t(Rows));
    for (int i = 0; i < Rows; ++i) {
      // Every row has a due of 1 and is dated a day after the one before, so the first goes from 5
      // to 6 and the last from 704 to 705.
      EXPECT_DOUBLE_EQ(rows[size_t(i)].opening, 5 + i) << p.toStdString() << " " << i;
      EXPECT_DOUBLE_EQ(rows[size_t(i)].balance, 6 + i) << p.toStdString() << " " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, CorrectionsTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger
