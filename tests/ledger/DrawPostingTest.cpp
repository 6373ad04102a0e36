#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "ledger/DrawPosting.h"
#include "ledger/LedgerChain.h"
#include "ledger/LedgerFixture.h"

namespace tovak::ledger {
namespace {

class DrawPostingTest : public test::LedgerTest {
 protected:
  // 113/05/19 is a Sunday.
  DrawChoice draw{GameKind::Jin539, "130519", "113/05/19"};
};

TEST_P(DrawPostingTest, CustomerAndUpperGetOppositeSigns) {
  addBet(test::J539, "130519", "客戶", "C1", "客一", 200, 100);
  addBet(test::J539, "130519", "客戶", "C1", "客一", 100, 0);  // a second page, summed
  addBet(test::J539, "130519", "上組", "U1", "上一", 300, 100);
  addBet(test::J539, "130519", "代理", "G1", "代一", 50, 50);  // cancels out
  addBet(test::TTL, "130519", "客戶", "C1", "客一", 999, 0);   // another game, same period
  auto posted = PostDrawToLedger(db(), draw, plain);
  ASSERT_TRUE(posted.ok());
  EXPECT_EQ(posted->added, 3);

  const auto c = rowsOf("C1");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_DOUBLE_EQ(c[0].due, 200);
  EXPECT_DOUBLE_EQ(c[0].opening, 0);
  EXPECT_DOUBLE_EQ(c[0].balance, 200);
  EXPECT_EQ(c[0].date, QStringLiteral("113/05/19"));
  EXPECT_EQ(c[0].name, QStringLiteral("客一"));
  EXPECT_DOUBLE_EQ(rowsOf("U1")[0].due, -200);
  EXPECT_DOUBLE_EQ(rowsOf("G1")[0].due, 0);
  auto row = db::exec(db(), QStringLiteral("SELECT \"星期\", \"開獎日期\", \"期別\", \"下注金額\", "
                                           "\"中獎金額\", \"沖銷金額\" FROM \"收付累計\" "
                                           "WHERE \"原編號\" = 'C1'"));
  ASSERT_TRUE(row.ok() && row->next());
  EXPECT_EQ(row->value(0).toString(), QStringLiteral("日"));
  EXPECT_EQ(row->value(1).toString(), QStringLiteral("113/05/19"));
  EXPECT_EQ(row->value(2).toString(), QStringLiteral("130519"));
  EXPECT_DOUBLE_EQ(row->value(3).toDouble(), 300);
  EXPECT_DOUBLE_EQ(row->value(4).toDouble(), 100);
  EXPECT_DOUBLE_EQ(row->value(5).toDouble(), 0);
}

// The previous balance: the party's latest row's 累計 through AmountFormat; amounts through
// AmountFormatFine (one decimal, or three in the wide profile).
TEST_P(DrawPostingTest, PreviousBalanceAndFineFormat) {
  struct Case {
    bool wideProfile;
    double latestBalance, stake, wins;
    double opening, due, balance;
  } cases[] = {
      {false, 234.4, 10.26, 0, 234, 10.3, 244.3},
      {false, 234.5, 0, 0.04, 235, 0, 235},  // -0.04 shows as 0.0 one decimal: -0 reads 0
      {true, 234.4, 10.2626, 0, 234.4, 10.263, 244.663},
  };
  for (const Case& c : cases) {
    db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\""));
    db::execute(db(), QStringLiteral("DELETE FROM \"下注資料\""));
    addLedgerRow({"收款", "", "P", "甲", "113/05/01", 0, 0, 0, c.latestBalance});
    addBet(test::J539, "130519", "客戶", "P", "甲", c.stake, c.wins);
    ASSERT_TRUE(PostDrawToLedger(db(), draw, c.wideProfile ? wide : plain).ok());
    const auto rows = rowsOf("P");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[1].opening, c.opening) << c.latestBalance;
    EXPECT_NEAR(rows[1].due, c.due, 1e-9) << c.latestBalance;
    EXPECT_NEAR(rows[1].balance, c.balance, 1e-9) << c.latestBalance;
  }
}

// Same date: the row later in 彩券別 order gives the previous balance; a row that sorts
// before all the party's rows takes the opening balance.
TEST_P(DrawPostingTest, PlaceInChainDecidesPreviousBalance) {
  addLedgerRow({test::TTL, "130510", "A", "甲", "113/05/10", 0, 0, 0, 80});  // 天 U+5929
  addLedgerRow({test::DLT, "130510", "A", "甲", "113/05/10", 0, 0, 0, 70});  // 大 U+5927
  addLedgerRow({"收款", "", "A", "甲", "113/05/19", 0, 0, 0, 90});           // 收 U+6536 after 今 U+4ECA
  addLedgerRow({"收款", "", "A", "甲", "113/05/25", 0, 0, 0, 95});           // a later day
  addBet(test::J539, "130519", "客戶", "A", "甲", 10, 0);
  addLedgerRow({test::J539, "130401", "B", "乙", "113/04/01", 15, 0, 0, 50});
  addBet(test::J539, "130519", "客戶", "B", "乙", 0, 0);
  addLedgerRow({test::J539, "130601", "E", "戊", "113/06/01", 15, 0, 0, 50});
  addBet(test::J539, "130519", "客戶", "E", "戊", 10, 0);
  ASSERT_TRUE(PostDrawToLedger(db(), draw, plain).ok());
  EXPECT_DOUBLE_EQ(rowsOf("A").back().opening, 80);  // 天天樂, not the later 收款 rows
  EXPECT_DOUBLE_EQ(rowsOf("B").back().opening, 50);
  EXPECT_DOUBLE_EQ(rowsOf("E").back().opening, 15);  // back-dated first row: the opening
  EXPECT_DOUBLE_EQ(rowsOf("E").back().balance, 25);
}

// A re-post updates the row in place: 上期未付 stays, and the party's later rows follow it.
TEST_P(DrawPostingTest, RepostUpdatesInPlace) {
  addLedgerRow({"收款", "", "A", "甲", "113/05/01", 0, 0, 0, 100});
  addBet(test::J539, "130519", "客戶", "A", "甲", 300, 100);
  ASSERT_TRUE(PostDrawToLedger(db(), draw, plain).ok());
  const qint64 later = addLedgerRow({"收款", "", "A", "甲", "113/05/30", 300, 0, -50, 250});
  ASSERT_TRUE(db::execute(db(), QStringLiteral("UPDATE \"下注資料\" SET \"中獎金額\" = 0")));
  auto again = PostDrawToLedger(db(), draw, plain);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->added, 0);
  EXPECT_EQ(again->updated, 1);
  const auto rows = rowsOf("A");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_DOUBLE_EQ(rows[1].opening, 100);
  EXPECT_DOUBLE_EQ(rows[1].due, 300);
  EXPECT_DOUBLE_EQ(rows[1].balance, 400);
  EXPECT_DOUBLE_EQ(rows[2].opening, 400);  // rechained by the carry
  EXPECT_DOUBLE_EQ(rows[2].balance, 350);
  (void)later;
}

// The four draws of one day carried in the game switch's order, which is not the chain's
// (今彩539, 六合彩, 大樂透, 天天樂 by code point), then one re-carried after its prize check ran
// again: every row's 上期未付 is the 累計 of the row before it, a later receipt included, and
// the last 累計 is the opening plus every amount due and offset.
TEST_P(DrawPostingTest, CarryingOutOfOrderRechainsTheLaterRows) {
  const QString date = QStringLiteral("113/05/15");
  addLedgerRow({"收款", "", "C004", "陳五", "113/05/10", 0, 0, -1000, -1000});
  const qint64 receipt = addLedgerRow({"收款", "", "C004", "陳五", "113/05/16", -1000, 0, -500, -1500});
  struct Carry {
    GameKind game;
    QString name;
    double stake;
  } carries[] = {{GameKind::Jin539, test::J539, 300},
                 {GameKind::TianTianLe, test::TTL, 40},
                 {GameKind::DaLeTou, test::DLT, 5000},
                 {GameKind::LiuHeCai, QStringLiteral("六合彩"), 70000}};
  for (const Carry& c : carries) addBet(c.name, "130515", "客戶", "C004", "陳五", c.stake, 0);
  const auto checkChain = [&](double lastBalance) {
    auto q = db::exec(db(), QStringLiteral("SELECT \"上期未付\", \"應收應付\", \"沖銷金額\", \"累計\", \"序號\" "
                                           "FROM \"收付累計\" WHERE \"原編號\" = 'C004' ORDER BY ") +
                                chainOrder(db()));
    ASSERT_TRUE(q.ok());
    double running = 0;
    qint64 last = 0;
    for (int i = 0; q->next(); ++i) {
      if (i > 0) {
        EXPECT_DOUBLE_EQ(q->value(0).toDouble(), running) << i;
      }
      EXPECT_DOUBLE_EQ(q->value(3).toDouble(), q->value(0).toDouble() + q->value(1).toDouble() + q->value(2).toDouble())
          << i;
      running = q->value(3).toDouble();
      last = q->value(4).toLongLong();
    }
    EXPECT_EQ(last, receipt);
    EXPECT_DOUBLE_EQ(running, lastBalance);
  };
  for (const Carry& c : carries) ASSERT_TRUE(PostDrawToLedger(db(), {c.game, "130515", date}, plain).ok());
  checkChain(-1000 + 300 + 40 + 5000 + 70000 - 500);
  // The 大樂透 draw checked again with a win of 2000: carried again, the rows after it move.
  ASSERT_TRUE(
      db::execute(db(), QStringLiteral("UPDATE \"下注資料\" SET \"中獎金額\" = 2000 WHERE \"種類\" = ?"), {test::DLT}));
  ASSERT_TRUE(PostDrawToLedger(db(), {GameKind::DaLeTou, "130515", date}, plain).ok());
  checkChain(-1000 + 300 + 40 + 3000 + 70000 - 500);
}

// A draw carried again after its date was moved later: the receipt it passes over no longer
// follows it, and the row after its new place follows it.
TEST_P(DrawPostingTest, CarriedAgainAtALaterDateRechainsFromItsOldPlace) {
  addLedgerRow({"收款", "", "A", "甲", "113/05/10", 0, 0, 100, 100});
  addBet(test::J539, "130515", "客戶", "A", "甲", 300, 0);
  ASSERT_TRUE(PostDrawToLedger(db(), {GameKind::Jin539, "130515", "113/05/15"}, plain).ok());
  addLedgerRow({"收款", "", "A", "甲", "113/05/20", 400, 0, -50, 350});
  addLedgerRow({"收款", "", "A", "甲", "113/05/30", 350, 0, -100, 250});
  ASSERT_TRUE(PostDrawToLedger(db(), {GameKind::Jin539, "130515", "113/05/25"}, plain).ok());
  const auto rows = rowsOf("A");  // the first receipt, the draw, the two later receipts
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].date, QStringLiteral("113/05/25"));
  EXPECT_DOUBLE_EQ(rows[2].opening, 100);  // the first receipt's 累計, the draw now after it
  EXPECT_DOUBLE_EQ(rows[2].balance, 50);
  EXPECT_DOUBLE_EQ(rows[3].opening, rows[1].balance);
  EXPECT_DOUBLE_EQ(rows[3].balance, rows[1].balance - 100);
}

// A code in both lists, or under two names: one row, results added, the first name.
TEST_P(DrawPostingTest, OneRowPerCode) {
  addBet(test::J539, "130519", "上組", "X", "上名", 100, 40);  // due 40 - 100 = -60
  addBet(test::J539, "130519", "客戶", "X", "客名", 300, 20);  // due 280
  addBet(test::J539, "130519", "客戶", "X", "別名", 50, 10);   // due 40
  ASSERT_TRUE(PostDrawToLedger(db(), draw, plain).ok());
  const auto rows = rowsOf("X");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_DOUBLE_EQ(rows[0].due, 260);
  EXPECT_EQ(rows[0].name, QStringLiteral("上名"));
  // Stakes and wins of every row of the code are added too, whichever side they came from.
  auto sums = db::exec(db(), QStringLiteral("SELECT \"下注金額\", \"中獎金額\" FROM \"收付累計\" "
                                            "WHERE \"原編號\" = 'X'"));
  ASSERT_TRUE(sums.ok() && sums->next());
  EXPECT_DOUBLE_EQ(sums->value(0).toDouble(), 450);
  EXPECT_DOUBLE_EQ(sums->value(1).toDouble(), 70);
}

// The totals are those of the draw posted, and an empty draw choice writes nothing.
TEST_P(DrawPostingTest, PostsOnlyTheChosenDraw) {
  addBet(test::J539, "130518", "客戶", "A", "甲", 500, 0);
  addBet(test::J539, "130519", "上組", "U", "上", 10, 30);
  ASSERT_TRUE(PostDrawToLedger(db(), draw, plain).ok());
  EXPECT_TRUE(rowsOf("A").empty());
  EXPECT_DOUBLE_EQ(rowsOf("U")[0].due, 20);  // customer list empty: upper list alone
  ASSERT_TRUE(PostDrawToLedger(db(), DrawChoice{GameKind::Jin539, "", ""}, plain).ok());
  EXPECT_EQ(count("\"收付累計\""), 1);
}

TEST_P(DrawPostingTest, TotalsListsBySide) {
  addBet(test::J539, "130519", "客戶", "C1", "客一", 300, 100);
  addBet(test::J539, "130519", "上組", "U1", "上一", 300, 100);
  addBet(test::J539, "130519", "代理", "A0", "代", 1, 0);
  auto totals = LoadDrawPartyTotals(db(), GameKind::Jin539, "130519");
  ASSERT_TRUE(totals.ok());
  ASSERT_EQ(totals->customers.size(), 2u);
  EXPECT_EQ(totals->customers[0].code, QStringLiteral("A0"));  // code order
  EXPECT_DOUBLE_EQ(totals->customers[1].due, 200);
  ASSERT_EQ(totals->upper.size(), 1u);
  EXPECT_DOUBLE_EQ(totals->upper[0].due, -200);
  EXPECT_DOUBLE_EQ(totals->upper[0].stake, 300);
  EXPECT_DOUBLE_EQ(totals->upper[0].wins, 100);
}

// A stored code or name holding a control character (written around the program) is refused in
// words by the carry's own statements, as by every other, and nothing of the carry is stored.
TEST_P(DrawPostingTest, AControlCharacterInAStoredPartyIsRefusedInWords) {
  for (const char* column : {"客戶編號", "客戶姓名"}) {
    SCOPED_TRACE(column);
    ASSERT_TRUE(db::execute(db(), QStringLiteral("DELETE FROM \"下注資料\"")));
    addBet(test::J539, "130519", "客戶", "A", "甲", 300, 100);
    addBet(test::J539, "130519", "客戶", "B", "乙", 300, 100);
    QSqlQuery raw(db().handle());
    ASSERT_TRUE(raw.prepare(
        QStringLiteral("UPDATE \"下注資料\" SET \"%1\" = ? WHERE \"客戶編號\" = 'B'").arg(QString::fromUtf8(column))));
    raw.addBindValue(QStringLiteral("乙") + QChar(1));
    ASSERT_TRUE(raw.exec()) << raw.lastError().text().toStdString();
    auto posted = PostDrawToLedger(db(), draw, plain);
    ASSERT_FALSE(posted.ok());
    EXPECT_TRUE(posted.error().message.contains(QStringLiteral("控制字元"))) << posted.error().message.toStdString();
    EXPECT_EQ(count(QStringLiteral("\"收付累計\"")), 0);
  }
  // The chain's kept statements, which the carry and the vouchers read a party's place with.
  ChainReader chain(db());
  const QString code = QStringLiteral("乙") + QChar(1);
  const ChainKey place = ChainKey::newRow(QStringLiteral("113/05/19"), test::J539);
  auto before = chain.before(code, place);
  ASSERT_FALSE(before.ok());
  EXPECT_TRUE(before.error().message.contains(QStringLiteral("控制字元")));
  auto from = chain.from(code, place);
  ASSERT_FALSE(from.ok());
  EXPECT_TRUE(from.error().message.contains(QStringLiteral("控制字元")));
}

INSTANTIATE_TEST_SUITE_P(Profiles, DrawPostingTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger
