/*
 * Prices a bet in two steps, without a database. CollectComboRises matches the rise rules in the
 * context against the bet and leaves its result in ctx.ComboRiseMaxima; RepriceAndCheckBet then
 * reads those maxima with the unit prices and the bet's counts to set the stake, the rise note and
 * the win. The maxima pass between the two through the shared context, so a test either collects
 * them first or sets them by hand.
 */
#include <gtest/gtest.h>

#include "prizecheck/ComboRises.h"
#include "prizecheck/Reprice.h"
#include "RuleFixture.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::prizecheck;
using tovak::test::makeBet;
using tovak::test::RuleFixture;
using tovak::test::u8;

// The seven maxima are a mark that a rule applied, the three largest rise sums and the three
// largest counts. For 03,07,12,25 the third rule covers 3 pairs at 3, which makes 9, and the
// second covers the 5 pairs holding 03 or 07, so 9 and 5 come from different rules. The first rule
// names another customer and adds nothing.
TEST(CollectComboRises, TakesTheLargestOfEachItemOverCoveringRules) {
  RuleFixture f(GameKind::Jin539, {"01", "02", "04", "05", "06"});
  f.ctx.comboRises = {{u8(";K12,乙"), u8("03,07,12,25"), u8("9"), u8("9"), u8("9")},
                      {u8(";K07,甲;K12,乙"), u8("03,07,其餘"), u8("1"), u8(""), u8("0")},
                      {u8(";K07,甲"), u8("03,07,12"), u8("3"), u8("2"), u8("0")}};
  f.ctx.UnitPrices = {0.75, 2.5};
  BetRow bet = makeBet("連碰", "03,07,12,25", {{K二星, 2}, {K三星, 1}});
  bet.comboCounts[K二星] = 12;
  bet.comboCounts[K三星] = 4;
  // A leftover note must be replaced. The new one holds the maxima times the units: 9 x 2 = 18, 2
  // x 1 = 2, 5 x 2 = 10 and 4 x 1 = 4.
  bet.riseNote = u8("old");
  CollectComboRises(f.ctx, bet);
  EXPECT_EQ(f.ctx.ComboRiseMaxima, (std::array<double, 7>{1, 9, 2, 0, 5, 4, 1}));
  EXPECT_FALSE(RepriceAndCheckBet(f.ctx, bet));
  EXPECT_EQ(bet.riseNote, u8("18,2,0,10,4,0"));
  EXPECT_EQ(bet.stake, 12 * 0.75 + 18 + 4 * 2.5 + 2);

  // The rule order does not matter, and K071 is not K07.
  std::reverse(f.ctx.comboRises.begin(), f.ctx.comboRises.end());
  // Matching the code by its first letters would let this rule's 50 win every rise sum.
  f.ctx.comboRises.push_back({u8(";K071,丙"), u8("03,07,12,25"), u8("50"), u8("50"), u8("50")});
  CollectComboRises(f.ctx, bet);
  EXPECT_EQ(f.ctx.ComboRiseMaxima, (std::array<double, 7>{1, 9, 2, 0, 5, 4, 1}));
}

TEST(CollectComboRises, OnlyComboKindsRiseAndTheLinkedFormIsSplit) {
  RuleFixture f(GameKind::Jin539, {"01", "02", "04", "05", "06"});
  f.ctx.comboRises = {{u8(";K07,甲"), u8("03,08,15"), u8("1"), u8("2"), u8("3")}};
  // Customer and numbers fit the rule for all of these, so the kind alone keeps the maxima at 0;
  // the last one differs from 連碰 by a trailing space.
  for (const char* kind : {"天連碰", "天柱碰", "特號", "台號", "特尾", "全車", "反轉", "連碰 "}) {
    BetRow bet = makeBet(kind, "03,08,15", {{K二星, 1}, {K三星, 1}});
    CollectComboRises(f.ctx, bet);
    EXPECT_EQ(f.ctx.ComboRiseMaxima, (std::array<double, 7>{})) << kind;
  }
  BetRow linked = makeBet("連柱碰", "03,08X15", {{K三星, 1}});
  CollectComboRises(f.ctx, linked);
  EXPECT_EQ(f.ctx.ComboRiseMaxima, (std::array<double, 7>{1, 1, 2, 0, 1, 1, 0}));
}

TEST(RepriceAndCheckBet, StakeTermsRoundedToThreePlacesAndTheRiseNote) {
  struct Case {
    const char* name;
    const char* kind;
    std::array<double, 3> units;
    std::array<double, 3> counts;
    std::array<double, 7> rises;
    std::array<double, 3> prices;
    const char* fine;
    double stake;
    const char* note;
  };
  // The worked example: 12 x 0.75 + 1.5 x 2 + 4 x 2.5 = 22. Terms round half to even at three
  // places, 1.0625 to 1.062, while the amount format then rounds half up, 0.25 to 0.3. A count
  // without a rise sum writes no note.
  const Case cases[] = {
      {"worked example",
       "連碰",
       {2, 1, 0},
       {12, 4, 0},
       {0, 1.5, 0, 0, 1, 0, 0},
       {0.75, 2.5, 0},
       "0.0",
       22,
       "3,0,0,2,0,0"},
      {"nothing bet", "連碰", {0, 0, 0}, {0, 0, 0}, {}, {0.75, 2.5, 0}, "0.0", 0, ""},
      {"term tie to even", "連碰", {1, 0, 0}, {1, 0, 0}, {}, {1.0625, 0, 0}, "0.000", 1.062, ""},
      {"stake half up", "連碰", {1, 0, 0}, {1, 0, 0}, {}, {0.25, 0, 0}, "0.0", 0.3, ""},
      {"stake wide", "連碰", {1, 0, 0}, {1, 0, 0}, {}, {0.25, 0, 0}, "0.000", 0.25, ""},
      {"rises all 0", "連碰", {1, 0, 0}, {3, 0, 0}, {1, 0, 0, 0, 3, 0, 0}, {1, 0, 0}, "0.0", 3, ""},
      {"only the 3-star part",
       "柱碰",
       {0, 2, 0},
       {0, 6, 0},
       {1, 0, 0.5, 0, 0, 3, 0},
       {1, 1, 0},
       "0.0",
       7,
       "0,1,0,0,6,0"},
  };
  for (const Case& c : cases) {
    RuleFixture f(GameKind::Jin539, {"31", "32", "33", "34", "35"});
    f.ctx.formats.AmountFormatFine = u8(c.fine);
    f.ctx.UnitPrices = {c.prices[0], c.prices[1], c.prices[2]};
    f.ctx.ComboRiseMaxima = c.rises;
    BetRow bet = makeBet(c.kind, "01,02,03", {{K二星, c.units[0]}, {K三星, c.units[1]}, {K四星, c.units[2]}});
    for (int k = 0; k < 3; ++k) bet.comboCounts[static_cast<size_t>(k)] = c.counts[static_cast<size_t>(k)];
    bet.carRise = u8("降 倍 ");
    EXPECT_FALSE(RepriceAndCheckBet(f.ctx, bet));
    EXPECT_EQ(bet.stake, c.stake) << c.name;
    EXPECT_EQ(bet.riseNote, u8(c.note)) << c.name;
    EXPECT_EQ(bet.carRise, QString()) << c.name;
    EXPECT_EQ(bet.win, 0.0) << c.name;
  }
}

TEST(RepriceAndCheckBet, EveryKindHasItsPriceAndUnknownKindsRunNoRule) {
  RuleFixture f(GameKind::Jin539, {"01", "02", "03", "04", "05"});
  f.payout.二星 = 57;
  // The prices add up to 55; the emptied 反轉 count takes its price of 10 away and leaves 45.
  f.ctx.UnitPrices = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  BetRow bet = makeBet("連碰 ", "01,02", {{K二星, 1}});
  for (auto& c : bet.comboCounts) c = 1;
  bet.comboCounts[K反轉] = std::nullopt;  // an empty cell loses its term
  // A stale hit count shows whether a rule ran: the kind with the trailing space leaves the 7, and
  // 連碰 replaces it with the one pair hit, worth 57 x 100.
  bet.hits[K二星] = 7;
  EXPECT_FALSE(RepriceAndCheckBet(f.ctx, bet));
  EXPECT_EQ(bet.stake, 45.0);
  EXPECT_EQ(bet.win, 0.0);
  EXPECT_EQ(bet.hits[K二星], 7.0);

  bet.kind = u8("連碰");
  EXPECT_FALSE(RepriceAndCheckBet(f.ctx, bet));
  EXPECT_EQ(bet.win, 5700.0);
  EXPECT_EQ(bet.hits[K二星], 1.0);
}
