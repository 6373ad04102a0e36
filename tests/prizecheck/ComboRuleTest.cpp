/*
 * Covers bets written as one flat number list, from matching a single reduction rule up to
 * settling a whole row. CheckComboBet is run end to end for star and sky prizes, while 檢查降倍,
 * PayStarKind and MarkReducedBet are also called directly with hand-made input. Winning
 * combinations carry their amount and a reduced mark; PayStarKind totals them into the row and the
 * context's note, and MarkReducedBet then sets carRise from the tally it left. Rules and rates sit
 * in the fixture and have to be set before the check runs.
 */
#include <gtest/gtest.h>

#include "prizecheck/rules/Rules.h"
#include "prizecheck/rules/StarSteps.h"
#include "RuleFixture.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::prizecheck;
using tovak::test::makeBet;
using tovak::test::RuleFixture;
using tovak::test::u8;

// A combination matches when all its numbers are in the rule, or all but one if the rule holds 其餘.
// So 03,17,25 passes 03,17,其餘 with two of three and fails 03,其餘 with one. Numbers after a plus
// sign do not count, and 3 is not taken for 03. The customer code must match as a whole: K07 is
// not found in K071.
TEST(ReductionMatch, CountsTheCombinationsNumbersAmongTheRules) {
  struct Case {
    const char* combo;
    int kind;
    const char* numbers;
    const char* customers;
    std::array<double, 3> rates;
    bool want;
  };
  // Kinds 1, 2 and 3 use these rates in order. A rate of 0 switches the rule off for that kind
  // alone, and kind 4 has no rate and never matches here.
  const std::array<double, 3> on{52, 520, 6000};
  const Case cases[] = {
      {"03,17", 1, "03,17,25", ";K07,甲", on, true},
      {"03,17", 1, "03,25,其餘", ";K07,甲", on, true},
      {"03,17", 1, "25,30,其餘", ";K07,甲", on, false},
      {"03,17,25", 2, "03,17,其餘", ";K07,甲", on, true},
      {"03,17,25", 2, "03,其餘", ";K07,甲", on, false},
      {"03,17,25", 2, "03,17,25", ";K07,甲", on, true},
      {"03,17,25", 2, "03,17", ";K07,甲", on, false},
      {"03,17,25,30", 3, "03,17,25,其餘", ";K07,甲", on, true},
      {"03,17", 1, "03,17+25,30", ";K07,甲", on, true},
      {"25,30", 1, "03,17+25,30", ";K07,甲", on, false},
      {"03,17", 1, "03,17", ";K071,丙", on, false},
      {"03,17", 1, "03,17", ";K071,丙;K07,甲", on, true},
      {"03,17", 1, "03,17", ";K07,甲", {0, 520, 6000}, false},
      {"03,17,25", 2, "03,17,25", ";K07,甲", {0, 520, 6000}, true},
      {"03,17", 1, "3,17", ";K07,甲", on, false},
      {"03,17", 1, "", ";K07,甲", on, false},
      {"03,17", 1, "其餘", ";K07,甲", on, false},
      {"03,17", 1, "03,17", "", on, false},
      {"03,17", 4, "03,17", ";K07,甲", on, false},
  };
  for (const Case& c : cases) {
    ReductionRule r;
    r.customers = u8(c.customers);
    r.rates = c.rates;
    r.numbers = reductionNumbers(u8(c.numbers));
    // The word is kept as a separate flag, since it lowers the number of matches needed and is not
    // itself a number to match.
    r.otherNumbers = u8(c.numbers).contains(u8("其餘"));
    EXPECT_EQ(檢查降倍(r, u8(c.combo), u8("K07"), c.kind), c.want) << c.combo << " / " << c.numbers;
  }
}

TEST(CheckComboBet, ListsWinningCombinationsInBetOrder) {
  RuleFixture f(GameKind::Jin539, {"03", "11", "18", "27", "35"});
  f.payout.二星 = 57;
  f.payout.三星 = 570;
  BetRow bet = makeBet("連碰", "35,03,18", {{K二星, 1}, {K三星, 1}});
  // Two of the three pairs hold 35 and fall under a rule at 3.
  f.payout.二星 = 3.5;
  // The pairs 35,03 and 35,18 each have one number in the rule, enough because of 其餘, and pay 300;
  // 03,18 stays at 350, giving 950. The triple rate is 0, so the triple keeps its full 57000.
  f.reduce("35,其餘", {3, 0, 0}, {48, 126, 221});
  CheckComboBet(f.ctx, bet);
  EXPECT_EQ(bet.hits[K二星], 3.0);
  EXPECT_EQ(bet.amounts[K二星], 950.0);
  EXPECT_EQ(bet.reducedHits[0], 2.0);
  EXPECT_EQ(bet.hits[K三星], 1.0);
  EXPECT_EQ(bet.amounts[K三星], 57000.0);
  EXPECT_EQ(bet.note, u8("二 300.00,2,"));
  EXPECT_EQ(bet.carRise, u8("降 倍 "));
  EXPECT_EQ(f.ctx.BetWinTotal, 950.0 + 57000.0);
}

// A star needs both enough drawn numbers and units above 0; otherwise its hits and amount are 0.
// The higher four-star rate depends on stored combinations divided by units: 10 / 1 reaches 10,
// while 19 / 2 = 9.5 does not and pays 6000 x 100 x 2.
TEST(CheckComboBet, StarGatesAndTheFourStarSuperRate) {
  struct Case {
    const char* name;
    const char* text;
    double units2, units3, units4, fourCombos, superAt;
    double hits2, amount2, hits3, hits4, amount4;
  };
  // Draw 03 11 18 27 35; 二星 57, 三星 570, 四星 6000, 四星超碰倍數 8000.
  const Case cases[] = {
      {"one hit pays nothing", "03,05,06", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"units 0 with hits", "03,11,18", 0, 1, 0, 0, 0, 0, 0, 1, 0, 0},
      {"super rate off", "03,11,18,27", 0, 0, 1, 10, 0, 0, 0, 0, 1, 600000},
      {"super rate reached", "03,11,18,27", 0, 0, 1, 10, 10, 0, 0, 0, 1, 800000},
      {"quotient below it", "03,11,18,27", 0, 0, 2, 19, 10, 0, 0, 0, 2, 1200000},
      {"special-number row", "03,11", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    RuleFixture f(GameKind::Jin539, {"03", "11", "18", "27", "35"});
    f.payout.二星 = 57;
    f.payout.三星 = 570;
    f.payout.四星 = 6000;
    f.payout.四星超碰 = c.superAt;
    f.payout.四星超碰倍數 = 8000;
    BetRow bet = makeBet("連碰", c.text, {{K二星, c.units2}, {K三星, c.units3}, {K四星, c.units4}});
    // The threshold test reads this field, so 10 can be given although four numbers make a single
    // four-star combination.
    bet.comboCounts[K四星] = c.fourCombos;
    CheckComboBet(f.ctx, bet);
    EXPECT_EQ(bet.hits[K二星], c.hits2) << c.name;
    EXPECT_EQ(bet.amounts[K二星], c.amount2) << c.name;
    EXPECT_EQ(bet.hits[K三星], c.hits3) << c.name;
    EXPECT_EQ(bet.hits[K四星], c.hits4) << c.name;
    EXPECT_EQ(bet.amounts[K四星], c.amount4) << c.name;
    EXPECT_EQ(bet.carRise, QString()) << c.name;
    EXPECT_EQ(bet.note, QString()) << c.name;
  }
}

// The limit must be strictly above the number of combinations in the bet, not of those that won:
// 10 numbers make 45 pairs, so 48 reduces and 45 does not. The flags apply when the text has
// exactly two items for pairs or three for triples, which is why 11 numbers with 55 pairs get
// nothing from the pair flag. A lone 全 counts as one item.
TEST(ApplyRateReductions, CoverageByCombinationsOrColumnFlag) {
  struct Case {
    const char* name;
    const char* text;
    double limit2, limit3;
    bool flag2, flag3;
    double reduced2, reduced3;
  };
  // Every drawn number is a rule number; 二星 57 → 52, 三星 570 → 520.
  const Case cases[] = {
      {"10 numbers, limit 48", "03,11,18,01,02,04,05,06,07,08", 48, 0, false, false, 3, 0},
      {"10 numbers, limit 45", "03,11,18,01,02,04,05,06,07,08", 45, 0, false, false, 0, 0},
      {"11 numbers, limit 48 with flag", "03,11,18,01,02,04,05,06,07,08,09", 48, 0, true, false, 0, 0},
      {"3 numbers, 三碰 1", "03,11,18", 0, 1, false, false, 0, 0},
      {"3 numbers, 三碰 1 with 三柱", "03,11,18", 0, 1, false, true, 0, 1},
      {"two items, 二碰 0 with 二柱", "03,11", 0, 0, true, false, 1, 0},
      {"the word alone", "全", 0, 0, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    RuleFixture f(GameKind::Jin539, {"03", "11", "18", "27", "35"});
    f.payout.二星 = 57;
    f.payout.三星 = 570;
    f.reduce("03,11,18,27,35", {52, 520, 0}, {c.limit2, c.limit3, 0}, {c.flag2, c.flag3, false});
    // With limits of 1000 this rule would reduce the winners in the rows that expect 0, so it
    // shows that a rule for a different customer is skipped.
    f.reduce("03,11,18", {52, 520, 0}, {1000, 1000, 0}, {}, ";K071,丙");  // another customer's
    BetRow bet = makeBet("連碰", c.text, {{K二星, 1}, {K三星, 1}});
    CheckComboBet(f.ctx, bet);
    EXPECT_EQ(bet.reducedHits[0], c.reduced2) << c.name;
    EXPECT_EQ(bet.reducedHits[1], c.reduced3) << c.name;
  }
}

// Both orders of the rules at 40 and 30 must end at 30, so neither the first nor the last match
// may simply win. 11,18 matches a rule at 60, keeps its 5200 and is still counted as reduced.
TEST(ApplyRateReductions, LowestRateWinsAndAMatchIsMarkedEvenUnlowered) {
  for (bool reversed : {false, true}) {
    RuleFixture f(GameKind::Jin539, {"03", "11", "18", "27", "35"});
    f.payout.二星 = 52;
    if (!reversed) f.reduce("03,11", {40, 0, 0}, {48, 0, 0});
    f.reduce("03,11", {30, 0, 0}, {48, 0, 0});
    if (reversed) f.reduce("03,11", {40, 0, 0}, {48, 0, 0});
    f.reduce("11,18", {60, 0, 0}, {48, 0, 0});  // not lower: marked, paid in full
    BetRow bet = makeBet("連碰", "03,11,18", {{K二星, 1}});
    CheckComboBet(f.ctx, bet);
    EXPECT_EQ(bet.amounts[K二星], 3000.0 + 5200 + 5200);
    EXPECT_EQ(bet.reducedHits[0], 2.0);
    EXPECT_EQ(bet.note, u8("二 3000.00,1,二 5200.00,1,"));
  }
}

TEST(PayStarKind, ReducedAmountsGroupIntoAtMostFiveNoteItems) {
  RuleFixture f(GameKind::Jin539, {"03", "11", "18", "27", "35"});
  BetRow bet = makeBet("連碰", "", {{K二星, 2}});
  WinningCombos combos;
  // Amounts here already include the 2 units, so the note divides them again: 900 appears as
  // 450.00. The last entry, 1000, is not reduced and stays out of the note.
  for (double a : {900.0, 800.0, 900.0, 700.0, 600.0, 500.0, 400.0, 1000.0})
    combos.kinds[0].push_back({u8("03,11"), a, a != 1000.0});
  // The two entries of 900 merge into one item with 2 x 2 = 4 hits, and items keep the order in
  // which they were first seen. The sixth reduced amount, 400, no longer fits in the note but
  // still counts in hits, amount and reduced hits.
  PayStarKind(f.ctx, bet, 0, 5, combos);
  EXPECT_EQ(bet.hits[K二星], 16.0);
  EXPECT_EQ(bet.amounts[K二星], 5800.0);
  EXPECT_EQ(bet.reducedHits[0], 14.0);
  EXPECT_EQ(f.ctx.BetCheckNote, u8("二 450.00,4,二 400.00,2,二 350.00,2,二 300.00,2,二 250.00,2,"));
}

TEST(PayStarKind, FractionalReducedAmountsGroupByExactValue) {
  RuleFixture f(GameKind::Jin539, {"03", "11", "18", "27", "35"});
  BetRow bet = makeBet("連碰", "", {{K二星, 1}});
  WinningCombos combos;
  // These values differ only in the decimals, so grouping on whole numbers could merge them or
  // misstate the amount.
  for (double a : {100.4, 100.4, 100.6}) combos.kinds[0].push_back({u8("03,11"), a, true});
  PayStarKind(f.ctx, bet, 0, 2, combos);
  EXPECT_EQ(f.ctx.BetCheckNote, u8("二 100.40,2,二 100.60,1,"));
  // PayStarKind fills this tally and MarkReducedBet relies on it, so the two have to run in this
  // order.
  EXPECT_TRUE(combos.reducedTally[0] == 3);
  MarkReducedBet(bet, combos);
  EXPECT_EQ(bet.carRise, u8("降 倍 "));
}

// The special number pairs with each other drawn number in the bet, and with each pair of them for
// the triple: 29,05,17,23 gives 3 and 3. If 29 is not first, the row wins just with mutual set.
TEST(PaySkyPrizes, FlatFormTakesTheSkyFromTheFirstNumberUnlessMutual) {
  struct Case {
    const char* text;
    bool mutual;
    double hits2, amount2, hits3, amount3;
  };
  // 大樂透 05 11 17 23 38 44, special 29; 天二 20, 天三 150; 1 unit each.
  const Case cases[] = {
      {"29,05,17,40", false, 2, 4000, 1, 15000},
      {"05,29,17,40", false, 0, 0, 0, 0},
      {"05,29,17,40", true, 2, 4000, 1, 15000},
      {"29,05,17,23", false, 3, 6000, 3, 45000},
      {"29,40,41", false, 0, 0, 0, 0},
      {"29,05,40", false, 1, 2000, 0, 0},
      {"29", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    RuleFixture f(GameKind::DaLeTou, {"05", "11", "17", "23", "38", "44"}, "29");
    f.payout.天二 = 20;
    f.payout.天三 = 150;
    BetRow bet = makeBet("天連碰", c.text, {{K天二, 1}, {K天三, 1}});
    bet.mutual = c.mutual;
    CheckComboBet(f.ctx, bet);
    EXPECT_EQ(bet.hits[K天二], c.hits2) << c.text;
    EXPECT_EQ(bet.amounts[K天二], c.amount2) << c.text;
    EXPECT_EQ(bet.hits[K天三], c.hits3) << c.text;
    EXPECT_EQ(bet.amounts[K天三], c.amount3) << c.text;
    EXPECT_EQ(f.ctx.BetWinTotal, c.amount2 + c.amount3) << c.text;
  }
  // A 5-ball draw pays no sky prize.
  RuleFixture f(GameKind::Jin539, {"05", "11", "17", "23", "29"});
  // 29 is drawn as an ordinary ball here, which must not be mistaken for a special number.
  f.payout.天二 = 20;
  BetRow bet = makeBet("天連碰", "29,05,17", {{K天二, 1}, {K天三, 1}});
  bet.mutual = std::nullopt;
  CheckComboBet(f.ctx, bet);
  EXPECT_EQ(bet.hits[K天二], 0.0);
  EXPECT_EQ(bet.amounts[K天三], 0.0);
}

// The bet holds the drawn special number 29 but has no units on it. Its hits and amount become 0,
// and the stake and riseNote must come through unchanged.
TEST(PaySpecialNumber, NoSpecialUnitsWritesZeros) {
  RuleFixture f(GameKind::DaLeTou, {"05", "11", "17", "23", "38", "44"}, "29");
  f.payout.特號 = 45;
  BetRow bet = makeBet("連碰", "29,05", {{K二星, 1}});
  bet.stake = 12.5;
  bet.riseNote = u8("3,0,0,2,0,0");
  CheckComboBet(f.ctx, bet);
  EXPECT_EQ(bet.hits[K特別號], 0.0);
  EXPECT_EQ(bet.amounts[K特別號], 0.0);
  EXPECT_EQ(bet.stake, 12.5);
  EXPECT_EQ(bet.riseNote, u8("3,0,0,2,0,0"));
}
