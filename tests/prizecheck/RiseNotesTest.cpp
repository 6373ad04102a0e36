// The prize check reprices 全車 bets and the 特別號 part of chained bets with the engine's
// costs, and keeps the rise note that came with each cost on the bet.
#include <gtest/gtest.h>

#include "db/Query.h"
#include "prizecheck/rules/Rules.h"
#include "RuleFixture.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

using namespace tovak;
using namespace tovak::prizecheck;
using tovak::test::makeBet;
using tovak::test::RuleFixture;
using tovak::test::u8;

namespace {

// Gives each test a fresh database holding customer K07, whose code and name must agree with the
// rules from addRule and the bets from betOf.
class RiseNotes : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one has to stop by
    // itself.
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
    ASSERT_TRUE(db::execute(**t, u8("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"全車A\", \"全車B\", \"特號B\") "
                                    "VALUES ('K07', '甲', 0.8, 0.8, 0.9)")));
  }
  // The table name goes into the SQL text and the values are bound. The fixed date is the draw
  // date that onTheDatabase sets.
  void addRule(const char* table, const char* game, const char* numbers, const char* rise) {
    ASSERT_TRUE(db::execute(**t,
                            u8("INSERT INTO \"%1\" (\"生效日期\", \"種類\", \"號碼\", \"有效\", \"漲價\", \"固定價\") "
                               "VALUES ('115/12/17', ?, ?, ';K07,甲', ?, NULL)")
                                .arg(u8(table)),
                            {u8(game), u8(numbers), u8(rise)}));
  }
  // The context borrows the connection; t belongs to the test object and so outlives a fixture
  // local to the test body.
  void onTheDatabase(RuleFixture& f) {
    f.ctx.db = &**t;
    f.ctx.period = QStringLiteral("1151217");
    f.ctx.drawDate = QStringLiteral("115/12/17");
  }
  BetRow betOf(const char* kind, const char* text, int units, double amount) {
    BetRow bet = makeBet(kind, text, {{units, amount}});
    bet.customerName = u8("甲");
    bet.page = 1;
    return bet;
  }

  std::unique_ptr<test::TestDb> t;
};

// One unit on a full car covers 38 partners: 05 costs (0.8 + 0.2) x 38 = 38 and 12 costs 0.8 x 38
// = 30.4. The rule's 07 is not in the bet and stays out of the note.
TEST_P(RiseNotes, AFullCarBetKeepsItsCarRise) {
  // 今彩539, 05,12,車, amount 1, 全車A 0.8, 05 raised by 0.2: 30.4 + 38.
  addRule("車漲", "今彩539", "05,07", "0.2");
  RuleFixture f(GameKind::Jin539, {"01", "02", "03", "04", "06"});
  onTheDatabase(f);
  BetRow bet = betOf("全車", "05,12,車", K全車, 1);
  CheckFullCarBet(f.ctx, bet);
  EXPECT_DOUBLE_EQ(orZero(bet.stake), 68.4);
  EXPECT_EQ(bet.carRise, u8("05漲 0.2"));
}

// The rise applies to 05 alone: (0.9 + 0.1) x 10 + 0.9 x 10 = 19.
TEST_P(RiseNotes, TheSpecialNumberPartKeepsItsRise) {
  // 大樂透, 05,12, amount 10, 特號B 0.9, 05 raised by 0.1: 9 + 10.
  addRule("特別號漲", "大樂透", "05", "0.1");
  RuleFixture f(GameKind::DaLeTou, {"01", "02", "03", "04", "06", "07"}, "29");
  onTheDatabase(f);
  BetRow bet = betOf("特號", "05,12", K特別號, 10);
  CheckComboBet(f.ctx, bet);
  EXPECT_DOUBLE_EQ(orZero(bet.stake), 19);
  EXPECT_EQ(bet.riseNote, u8("05漲 0.1"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, RiseNotes, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
