/*
 * Settles bets whose numbers are split into columns by X, namely ordinary, sky and linked column
 * bets, and compares the outcome with hand-worked figures. A test puts a draw, payout rates and
 * reduction rules into a RuleFixture, builds a BetRow and hands the fixture's context and the row
 * to a check function. The function writes hits, amounts, reduced hits and the note into the row
 * and adds the winnings to ctx.BetWinTotal, so rates and rules must be set before the call. A
 * winning combination is worth rate x 100 x units.
 */
#include <gtest/gtest.h>

#include "prizecheck/rules/Rules.h"
#include "RuleFixture.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::prizecheck;
using tovak::test::makeBet;
using tovak::test::RuleFixture;
using tovak::test::u8;

TEST(CheckColumnComboBet, CrossColumnWinnersIncludeSelfPairs) {
  RuleFixture f(GameKind::Jin539, {"05", "09", "23", "30", "36"});
  f.payout.二星 = 57;
  // Only the 05,05 pair falls under the rule: a combination of a number with itself is
  // listed, paid and reduced like any other.
  f.reduce("05,05", {52, 0, 0}, {5, 0, 0});
  // The columns give 2 x 2 = 4 pairs, which is below the rule's limit of 5, so the rule is in
  // force. The pair 05,23 has just one number in the rule and keeps 5700, while 05,05 drops to
  // 5200.
  BetRow bet = makeBet("柱碰", "05,11X05,23", {{K二星, 1}});
  CheckColumnComboBet(f.ctx, bet);
  EXPECT_EQ(bet.hits[K二星], 2.0);  // 05,05 and 05,23
  EXPECT_EQ(bet.amounts[K二星], 5200.0 + 5700.0);
  EXPECT_EQ(bet.reducedHits[0], 1.0);
  EXPECT_EQ(bet.note, u8("二 5200.00,1,"));
  EXPECT_EQ(bet.carRise, u8("降 倍 "));
}

// A rule takes effect when the number of combinations is strictly below its limit: 48 pairs
// against a limit of 48 change nothing, against 49 they are reduced. A column flag works even at
// limit 0, but just for the star whose size equals the number of columns.
TEST(CheckColumnComboBet, ReductionLimitsCompareWithTheEnumeratedCombinations) {
  struct Case {
    const char* name;
    const char* text;
    double limit2;
    bool flag2, flag3;
    double reduced2, reduced3;
  };
  // Two columns of 6 and 8 numbers: 48 pairs. Draw 01 02 03 11 12.
  const char* twoColumns = "01,02,03,04,05,06X11,12,13,14,15,16,17,18";
  // Where the rule applies, the 6 reduced pairs are 3 drawn numbers of the first column times 2 of
  // the second. In the three-column row the pairs of 01, 02 and 11 also win, yet they stay
  // unreduced because the pair flag needs two columns; the triple 01,02,11 is reduced.
  const Case cases[] = {
      {"limit equal to the pairs", twoColumns, 48, false, false, 0, 0},
      {"limit above the pairs", twoColumns, 49, false, false, 6, 0},
      {"column flag, two columns", twoColumns, 0, true, false, 6, 0},
      {"column flag, three columns", "01,04X02,05X11,13", 0, true, true, 0, 1},
  };
  for (const Case& c : cases) {
    RuleFixture f(GameKind::Jin539, {"01", "02", "03", "11", "12"});
    f.payout.二星 = 57;
    f.payout.三星 = 570;
    f.reduce("01,02,03,11,12", {52, 520, 0}, {c.limit2, 0, 0}, {c.flag2, c.flag3, false});
    BetRow bet = makeBet("柱碰", c.text, {{K二星, 1}, {K三星, 1}});
    CheckColumnComboBet(f.ctx, bet);
    EXPECT_EQ(bet.reducedHits[0], c.reduced2) << c.name;
    EXPECT_EQ(bet.reducedHits[1], c.reduced3) << c.name;
  }
}

TEST(CheckColumnComboBet, GatesOnTotalHitsAndFourStarSuperRate) {
  RuleFixture f(GameKind::Jin539, {"01", "05", "09", "23", "30"});
  f.payout.二星 = 57;
  f.payout.四星 = 6000;
  f.payout.四星超碰 = 70;
  f.payout.四星超碰倍數 = 8000;
  // Two drawn numbers in one column: the gate passes, no pair across columns wins.
  BetRow same = makeBet("柱碰", "01,05X11X12", {{K二星, 1}});
  CheckColumnComboBet(f.ctx, same);
  EXPECT_EQ(same.hits[K二星], 0.0);
  EXPECT_EQ(same.amounts[K二星], 0.0);
  EXPECT_EQ(f.ctx.BetWinTotal, 0.0);

  // The higher rate of 8000 applies once the combination count per unit reaches the threshold: 70
  // / 1 meets 70 but not 71. A threshold of 0 turns it off instead of being met by every row.
  for (auto [superAt, amount] : {std::pair{70.0, 800000.0}, {71.0, 600000.0}, {0.0, 600000.0}}) {
    f.payout.四星超碰 = superAt;
    BetRow four = makeBet("柱碰", "01X05X09X23,40", {{K四星, 1}});
    // The count is set by hand because the comparison uses this stored value, not the two
    // combinations the text spells out.
    four.comboCounts[K四星] = 70;
    CheckColumnComboBet(f.ctx, four);
    EXPECT_EQ(four.amounts[K四星], amount) << superAt;
  }
}

// A sky pair joins the special number 29 with a drawn number from another column, and a sky triple
// adds two from two further columns. For 29,30X05,06X17,40 that gives 29,05 and 29,17 as pairs and
// 29,05,17 as the triple.
TEST(PayColumnSkyPrizes, SkyFromOneColumnOthersFromOthers) {
  struct Case {
    const char* text;
    std::optional<bool> mutual;
    double units2, units3;
    double hits2, hits3;
  };
  // 大樂透 05 11 17 23 38 44, special 29.
  const Case cases[] = {
      {"29,30X05,06X17,40", false, 1, 1, 2, 1},
      {"05,30X29,06X17,40", true, 1, 1, 2, 1},
      {"05,30X29,06X17,40", false, 1, 1, 0, 0},
      {"05,30X29,06X17,40", std::nullopt, 1, 1, 0, 0},
      {"29X06X17X05", true, 1, 1, 2, 1},
      // 05 is drawn inside the sky column: it never pays with that sky, in a pair or a triple.
      {"17,40X29,05X11,06", true, 1, 1, 2, 1},
      {"29,30X05,06X17,40", false, 0, 2, 0, 2},
  };
  for (const Case& c : cases) {
    RuleFixture f(GameKind::DaLeTou, {"05", "11", "17", "23", "38", "44"}, "29");
    f.payout.天二 = 20;
    f.payout.天三 = 150;
    BetRow bet = makeBet("天柱碰", c.text, {{K天二, c.units2}, {K天三, c.units3}});
    // Without mutual, 29 has to stand in the first column; with it, any column will do. An unset
    // value behaves like false.
    bet.mutual = c.mutual;
    CheckColumnComboBet(f.ctx, bet);
    EXPECT_EQ(bet.hits[K天二], c.hits2) << c.text;
    EXPECT_EQ(bet.amounts[K天二], c.hits2 * 2000) << c.text;
    EXPECT_EQ(bet.hits[K天三], c.hits3) << c.text;
    EXPECT_EQ(bet.amounts[K天三], c.hits3 * 15000) << c.text;
  }
  // In a 5-ball game 29 is an ordinary drawn number and there is no special one, so sky units win
  // nothing.
  RuleFixture five(GameKind::TianTianLe, {"05", "11", "17", "23", "29"});
  five.payout.天二 = 20;
  BetRow bet = makeBet("天柱碰", "29X05X17", {{K天二, 1}, {K天三, 1}});
  CheckColumnComboBet(five.ctx, bet);
  EXPECT_EQ(bet.hits[K天二], 0.0);
  EXPECT_EQ(bet.amounts[K天三], 0.0);
}

TEST(CheckLinkedColumnBet, ListsPairsOfTheFirstListWithOneOfTheSecond) {
  struct Case {
    const char* text;
    double units;
    double hits, amount;
    const char* note;
  };
  // 今彩539 03 08 15 22 37; 三星 570.
  const Case cases[] = {
      {"03,08,11X15", 1, 1, 57000, ""}, {"03,08,15X22,37", 1, 6, 342000, ""}, {"03,08,15X11", 1, 0, 0, ""},
      {"03,08X11,12", 1, 0, 0, ""},     {"03,08X全", 1, 3, 171000, ""},       {"03,08,11X03", 1, 1, 57000, ""},
      {"03,08X15X22", 1, 1, 57000, ""}, {"03,08,11X15", 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    RuleFixture f(GameKind::Jin539, {"03", "08", "15", "22", "37"});
    f.payout.三星 = 570;
    BetRow bet = makeBet("連柱碰", c.text, {{K三星, c.units}});
    // Stale results are planted here to prove that the check clears the other stars' fields, even
    // for a row that loses.
    bet.hits[K二星] = 9;
    bet.reducedHits = {9.0, 9.0, 9.0};
    CheckLinkedColumnBet(f.ctx, bet);
    // The count is the drawn pairs of the first list times the drawn numbers of the second:
    // 03,08,15X22,37 gives 3 x 2 = 6. A third column adds nothing, and a number repeated across
    // the X still counts.
    EXPECT_EQ(bet.hits[K三星], c.hits) << c.text;
    EXPECT_EQ(bet.amounts[K三星], c.amount) << c.text;
    EXPECT_EQ(f.ctx.BetWinTotal, c.amount) << c.text;
    EXPECT_EQ(bet.note, u8(c.note)) << c.text;
    EXPECT_EQ(bet.hits[K二星], 0.0);
    EXPECT_EQ(bet.amounts[K四星], 0.0);
    EXPECT_EQ(bet.reducedHits[0], 0.0);
    EXPECT_EQ(bet.reducedHits[2], 0.0);
  }
}

TEST(CheckLinkedColumnBet, ReducedOnlyWhereTheAmountWasLowered) {
  struct Case {
    const char* numbers;
    double rate;
    double limit;
    bool flag;
    const char* text;
    double units;
    double hits, amount, reduced;
    const char* note;
    const char* carRise;
  };
  // 今彩539 03 08 15 22 37; 三星 570. "03,22,其餘" accepts the two combinations
  // holding 03 and 22.
  const Case cases[] = {
      {"03,22,其餘", 520, 126, false, "03,08,15X22", 1, 3, 161000, 2, "三 52000.00,2,", "降 倍 "},
      {"03,22,其餘", 520, 126, false, "03,08,15X22", 2, 6, 322000, 4, "三 52000.00,4,", "降 倍 "},
      {"03,22,其餘", 600, 126, false, "03,08,15X22", 1, 3, 171000, 0, "", ""},
      {"03,22,其餘", 520, 3, false, "03,08,15X22", 1, 3, 171000, 0, "", ""},
      {"03,22,其餘", 520, 4, false, "03,08,15X22", 1, 3, 161000, 2, "三 52000.00,2,", "降 倍 "},
      {"03,22,其餘", 520, 0, true, "03,08,15X22", 1, 3, 171000, 0, "", ""},
      {"03,08,其餘", 520, 0, true, "03,08X15X22", 1, 1, 52000, 1, "三 52000.00,1,", "降 倍 "},
  };
  for (const Case& c : cases) {
    RuleFixture f(GameKind::Jin539, {"03", "08", "15", "22", "37"});
    f.payout.三星 = 570;
    // The limit is compared with all listed combinations, here 3, so 3 leaves the rate alone and 4
    // lowers it. Two combinations then pay 52000 and one 57000, 161000 together. The flag needs
    // three columns in the text, although the third is not paid.
    f.reduce(c.numbers, {0, c.rate, 0}, {0, c.limit, 0}, {false, c.flag, false});
    BetRow bet = makeBet("連柱碰", c.text, {{K三星, c.units}});
    CheckLinkedColumnBet(f.ctx, bet);
    EXPECT_EQ(bet.hits[K三星], c.hits) << c.text << c.limit;
    EXPECT_EQ(bet.amounts[K三星], c.amount) << c.text << c.limit;
    // A matching rule at 600 does not lower 570 and leaves no mark here, whereas CheckComboBet
    // does count such a match.
    EXPECT_EQ(bet.reducedHits[1], c.reduced) << c.text << c.limit;
    EXPECT_EQ(bet.note, u8(c.note)) << c.text << c.limit;
    EXPECT_EQ(bet.carRise, u8(c.carRise)) << c.text << c.limit;
  }
}
