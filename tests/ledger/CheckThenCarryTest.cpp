/*
 * Checks the bets of one draw for prizes, posts that draw to the ledger, and compares the ledger
 * rows with amounts worked out by hand. The multiple, the priced parties, the draw and the bets
 * have to be stored before the check runs, and the posting has to follow the check because it
 * reads its amounts from the bet rows. The two steps hand results over through the fixture's
 * database, so an error in either one reaches the final figures.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "db/Query.h"
#include "engine/EngineState.h"
#include "ledger/DrawPosting.h"
#include "ledger/LedgerFixture.h"
#include "prizecheck/BetRow.h"
#include "prizecheck/PricedParty.h"
#include "prizecheck/PrizeCheckRun.h"

namespace tovak::ledger {
namespace {

using prizecheck::kindColumn;

// A draw checked by the prize check, then carried into the ledger: the ledger shows what
// the check priced and paid.
class CheckThenCarryTest : public test::LedgerTest {
 protected:
  const QString period = QStringLiteral("130519");
  const QString date = QStringLiteral("113/05/19");

  // Makes one placeholder per column, so cols and vals must have the same length and order. A
  // failed insert ends only this helper, not the calling test, because a fatal assertion returns
  // from the function it stands in.
  void insert(const QString& table, const QStringList& cols, const QVariantList& vals) {
    QStringList marks;
    for (qsizetype i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    auto s = db::execute(db(),
                         QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (%3)")
                             .arg(table, cols.join(QStringLiteral("\",\"")), marks.join(QLatin1Char(','))),
                         vals);
    ASSERT_TRUE(s) << s.error().message.toStdString();
  }
  // The price is what the party pays per combination and unit: at 0.8, nine combination-units cost
  // 7.2.
  void addParty(const QString& code, const QString& name, double price) {
    test::addPricedParty(db(), {QStringLiteral("編號"), QStringLiteral("姓名")}, {code, name}, price);
  }
  // A 二星 bet as the bet writer stores it: units and combinations times units.
  void addPairBet(const QString& serial, const QString& side, const QString& code, const QString& name,
                  const QString& text, double units, double combos) {
    // No stake or win amount is written here, so the amounts the ledger shows later have to come
    // from the prize check. A bet of 3 combinations at 2 units stores 2 in the kind's column and 6
    // in its 碰數 column.
    insert(
        QStringLiteral("下注資料"),
        {QStringLiteral("編號"), QStringLiteral("期別"), QStringLiteral("時間"), QStringLiteral("種類"),
         QStringLiteral("客戶編號"), QStringLiteral("客戶姓名"), QStringLiteral("上下組"), QStringLiteral("連碰柱碰"),
         QStringLiteral("資料"), QStringLiteral("頁碼"), kindColumn(prizecheck::K二星),
         kindColumn(prizecheck::K二星) + QStringLiteral("碰數")},
        {serial, period, date, test::J539, code, name, side, QStringLiteral("連碰"), text, 1, units, combos * units});
  }
};

TEST_P(CheckThenCarryTest, LedgerRowsCarryTheCheckedStakesAndWins) {
  // 二星 multiple 57: a winning pair pays 57 × 100 per unit.
  ASSERT_TRUE(db::execute(db(), QStringLiteral("UPDATE \"賠倍率表\" SET \"二星\" = 57")));
  addParty(QStringLiteral("C1"), QStringLiteral("客一"), 0.8);
  addParty(QStringLiteral("U1"), QStringLiteral("上一"), 0.7);
  // A pair wins only when both of its numbers are among these five; 40, 01 and 02 are left out so
  // that some bets lose.
  insert(QStringLiteral("開獎號碼"),
         {QStringLiteral("期別"), QStringLiteral("開獎日期"), QStringLiteral("種類"), QStringLiteral("號碼一"),
          QStringLiteral("號碼二"), QStringLiteral("號碼三"), QStringLiteral("號碼四"), QStringLiteral("號碼五")},
         {period, date, test::J539, QStringLiteral("03"), QStringLiteral("13"), QStringLiteral("25"),
          QStringLiteral("27"), QStringLiteral("35")});
  insert(QStringLiteral("應收應付"), {QStringLiteral("期別"), QStringLiteral("開獎日期"), QStringLiteral("種類")},
         {period, date, test::J539});
  // The customer's balance before the draw.
  addLedgerRow({"收款", "", "C1", "客一", "113/05/10", 0, 0, 0, 100});

  // C1: 3 pairs at 1 unit, one of them (03-13) drawn; 3 pairs at 2 units, all drawn.
  addPairBet("130519000001D", "客戶", "C1", "客一", "03,13,40", 1, 3);
  // All three pairs are drawn at 2 units, which wins 6 × 5700 = 34200; the single winning pair of
  // the bet before adds 5700, giving 39900.
  addPairBet("130519000002D", "客戶", "C1", "客一", "03,13,25", 2, 3);
  // U1: one drawn pair (03-27) at 1 unit; one pair at 5 units not drawn.
  addPairBet("130519000003U", "上組", "U1", "上一", "03,27", 1, 1);
  // A losing bet still counts towards the stake: it adds 5 × 0.7 = 3.5 and no win.
  addPairBet("130519000004U", "上組", "U1", "上一", "01,02", 5, 1);

  prizecheck::PrizeCheckInput in;
  in.period = period;
  in.drawDate = date;
  in.formats = plain;
  engine::EngineState engine;
  // The posting below makes sense only after a finished check, so any other end stops the test
  // here.
  ASSERT_EQ(prizecheck::RunPrizeCheck(in, db(), engine).end, prizecheck::RunEnd::Done);
  auto posted = PostDrawToLedger(db(), {GameKind::Jin539, period, date}, plain);
  ASSERT_TRUE(posted.ok());
  // Four bets give two rows, because the posting adds up the bets of one party code.
  EXPECT_EQ(posted->added, 2);

  // C1 stake: (3 × 1 + 3 × 2) combinations × 0.8 = 7.2; wins: (1 × 1 + 3 × 2) × 5700 = 39900.
  // U1 stake: (1 × 1 + 1 × 5) × 0.7 = 4.2; wins: 1 × 5700. The upper side takes the other sign.
  struct Expect {
    const char* code;
    // For the customer, due is stake minus wins, 7.2 − 39900 = −39892.8; for the upper side it is
    // wins minus stake, 5700 − 4.2 = 5695.8. The balance is the opening plus the due.
    double stake, wins, opening, due, balance;
  } expected[] = {
      {"C1", 7.2, 39900, 100, 7.2 - 39900, 100 + 7.2 - 39900},
      {"U1", 4.2, 5700, 0, 5700 - 4.2, 5700 - 4.2},
  };
  for (const Expect& e : expected) {
    const QString code = QString::fromUtf8(e.code);
    const auto rows = rowsOf(code);
    ASSERT_EQ(rows.size(), code == QStringLiteral("C1") ? 2u : 1u) << e.code;
    // Rows come in the order they were added, so the last one is the posted draw; C1 also has the
    // earlier receipt row, hence two rows against U1's one.
    const test::LedgerRow& r = rows.back();
    EXPECT_EQ(r.game, test::J539) << e.code;
    EXPECT_EQ(r.period, period) << e.code;
    EXPECT_EQ(r.date, date) << e.code;
    // Amounts such as 7.2 have no exact binary form, so they are compared within a small
    // tolerance.
    EXPECT_NEAR(r.opening, e.opening, 1e-9) << e.code;
    EXPECT_NEAR(r.due, e.due, 1e-9) << e.code;
    EXPECT_NEAR(r.balance, e.balance, 1e-9) << e.code;
    // Stake and wins are read straight from the table; the period keeps out C1's receipt row,
    // which was added with an empty one.
    auto q = db::exec(db(),
                      QStringLiteral("SELECT \"下注金額\", \"中獎金額\" FROM \"收付累計\" "
                                     "WHERE \"原編號\" = ? AND \"期別\" = ?"),
                      {code, period});
    // The call to next() also moves the query onto its first row, which value() needs.
    ASSERT_TRUE(q.ok() && q->next()) << e.code;
    EXPECT_NEAR(q->value(0).toDouble(), e.stake, 1e-9) << e.code;
    EXPECT_NEAR(q->value(1).toDouble(), e.wins, 1e-9) << e.code;
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, CheckThenCarryTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger
