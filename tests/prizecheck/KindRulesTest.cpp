/*
 * Settles the bet kinds that do not build star combinations: digit pairs, the three-digit tail and
 * the reverse bet. A test fills the rate tables and settings in the fixture, runs one check
 * function and compares hits, amounts and the win total, plus the note where one is written.
 * CheckTailThreeBet alone can also return a stop message, when its rate table cannot be used.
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

// A pair drawn twice pays a second portion when 同號 is 2, and just one at 1 or 3. The second
// portion is 100 less under format 0 (950 + 850 = 1800) and 1 less under 0.00 (950 + 949 = 1899).
// For equal digits such as 11 the 對對 setting decides instead, and the note gains the draw count in
// brackets. A number written twice in the bet is settled twice.
TEST(CheckTaiNumberBet, PortionsBySameNumberAndDoubleSettings) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> draw;
    const char* text;
    int same, doubles;
    const char* format;
    double units;
    double hits, amount;
    const char* note;
  };
  // Pairs of 01 12 21 32 35: 12 21 12 25. Pairs of 01 11 24 31 41: 11 14 41 11.
  const Case cases[] = {
      {"once", {"01", "12", "21", "32", "35"}, "25", 0, 0, "0", 2, 2, 1900, "25 950, 2,"},
      {"twice, 同號 2", {"01", "12", "21", "32", "35"}, "12", 2, 0, "0", 1, 2, 1800, "12 950, 1,12 850, 1,"},
      {"twice, 同號 3", {"01", "12", "21", "32", "35"}, "12", 3, 0, "0", 1, 1, 950, "12 950, 1,"},
      {"twice, 同號 1", {"01", "12", "21", "32", "35"}, "12", 1, 0, "0", 1, 1, 950, "12 950, 1,"},
      {"smaller by 1 under 0.00",
       {"01", "12", "21", "32", "35"},
       "12",
       2,
       0,
       "0.00",
       1,
       2,
       1899,
       "12 950, 1,12 949, 1,"},
      {"double, 對對 2", {"01", "11", "24", "31", "41"}, "11", 2, 2, "0", 1, 2, 1800, "11 950, 1,11 850, 1,11(2)"},
      {"double, 對對 1", {"01", "11", "24", "31", "41"}, "11", 2, 1, "0", 1, 1, 950, "11 950, 1,11(2)"},
      {"units 0", {"01", "12", "21", "32", "35"}, "25", 0, 0, "0", 0, 0, 0, "25 950, 0,"},
      {"written twice", {"01", "12", "21", "32", "35"}, "25,25", 0, 0, "0", 1, 2, 1900, "25 950, 1,25 950, 1,"},
      {"no pair", {"01", "12", "21", "32", "35"}, "77", 2, 2, "0", 1, 0, 0, ""},
  };
  for (const Case& c : cases) {
    RuleFixture f(GameKind::Jin539, c.draw);
    f.tai.rates.fill(9.5);
    f.ctx.sameNumberShares = c.same;
    f.ctx.doubleLimit = c.doubles;
    f.ctx.formats.AmountFormat = u8(c.format);
    BetRow bet = makeBet("台號", c.text, {{K台號, c.units}});
    // An old note is planted so that the row without a hit proves the note is replaced, not
    // extended.
    bet.note = u8("old");
    CheckTaiNumberBet(f.ctx, bet);
    EXPECT_EQ(bet.hits[K台號], c.hits) << c.name;
    EXPECT_EQ(bet.amounts[K台號], c.amount) << c.name;
    EXPECT_EQ(f.ctx.BetWinTotal, c.amount) << c.name;
    EXPECT_EQ(bet.note, u8(c.note)) << c.name;
  }
}

TEST(CheckTaiNumberBet, RateGoesThroughTheFineFormatAndSixBallGamesUseFivePairs) {
  // Pairs of 04 11 19 26 33 45: 41 19 96 63 35.
  RuleFixture f(GameKind::LiuHeCai, {"04", "11", "19", "26", "33", "45"}, "08");
  // The table is indexed by the pair itself. The rate is rounded before it is multiplied: 9.55
  // becomes 9.6 and pays 960, not 955. The pair 35 is the fifth one, which needs a sixth ball.
  f.tai.rates[35] = 9.55;
  BetRow bet = makeBet("台號", "35", {{K台號, 1}});
  CheckTaiNumberBet(f.ctx, bet);
  EXPECT_EQ(bet.amounts[K台號], 960.0);
  // An empty rate pays 0, never an earlier hit's rate.
  f.tai.rates[41] = 9;
  // 41 comes first on purpose, so that a rate carried over to 63 would show. 63 still counts as a
  // hit although it pays 0.
  BetRow two = makeBet("台號", "41,63", {{K台號, 1}});
  CheckTaiNumberBet(f.ctx, two);
  EXPECT_EQ(two.amounts[K台號], 900.0);
  EXPECT_EQ(two.note, u8("41 900, 1,63 0, 1,"));
}

// The exact number pays its table rate and the numbers one above and one below pay the
// consolation: 800 + 50 + 50 = 900. Neighbours do not wrap around, so 999 wins nothing on 000. In
// the note the consolation count is a running total, which is why two units show 2 and then 4.
TEST(CheckTailThreeBet, ExactAndNeighbourHits) {
  struct Case {
    const char* number;
    const char* text;
    double units;
    double hits, amount;
    const char* note;
  };
  // Rate of 045 is 8; consolation 50.
  const Case cases[] = {
      {"045", "044,045,046", 1, 3, 900, "045 800, 1,044附獎,1,046附獎,2,"},
      {"045", "044,045,046", 2, 6, 1800, "045 800, 2,044附獎,2,046附獎,4,"},
      {"045", "046", 1, 1, 50, "046附獎,1,"},
      {"045", "045", 0, 0, 0, "045 800, 0,"},
      {"000", "999", 1, 0, 0, ""},
      {"000", "001", 1, 1, 50, "001附獎,1,"},
      {"999", "000", 1, 0, 0, ""},
      {"999", "998", 1, 1, 50, "998附獎,1,"},
  };
  for (const Case& c : cases) {
    RuleFixture f(GameKind::Jin539, {"01", "10", "14", "25", "33"});
    // The number is overwritten directly so that the edges 000 and 999 can be tested without a
    // draw that produces them.
    f.ctx.draw.TaiThreeNumber = u8(c.number);
    f.ctx.TaiThreeTableCode = u8("1");
    std::vector<TaiThreeRow> table(10);
    for (int h = 0; h < 10; ++h) {
      table[static_cast<size_t>(h)].hundreds = QString::number(h);
      table[static_cast<size_t>(h)].rates.fill(1);
    }
    // The row is found by the hundreds digit and the rate by the last two digits, so 045 reads row
    // 0, entry 45. The rate of 1 elsewhere makes a wrong lookup visible in the amount.
    table[0].rates[45] = 8;
    f.ctx.taiThreeTables.insert(u8("1"), table);
    // Four different values are given, so paying from any entry but the first would change the
    // result.
    f.ctx.consolation = {50.0, 60.0, 70.0, 80.0};
    BetRow bet = makeBet("特尾", c.text, {{K台三, c.units}});
    EXPECT_FALSE(CheckTailThreeBet(f.ctx, bet)) << c.text;
    EXPECT_EQ(bet.hits[K台三], c.hits) << c.text;
    EXPECT_EQ(bet.amounts[K台三], c.amount) << c.text;
    EXPECT_EQ(f.ctx.BetWinTotal, c.amount) << c.text;
    EXPECT_EQ(bet.note, u8(c.note)) << c.text;
  }
}

// A code with an empty table stops the run just as firmly as a table lacking the needed row, but
// message and icon differ.
TEST(CheckTailThreeBet, MissingTableOrRowStopsTheRun) {
  RuleFixture f(GameKind::Jin539, {"01", "10", "14", "25", "33"});
  f.ctx.TaiThreeTableCode = u8("7");
  f.ctx.taiThreeTables.insert(u8("7"), {});
  BetRow bet = makeBet("特尾", "045", {{K台三, 1}});
  auto stop = CheckTailThreeBet(f.ctx, bet);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->message, u8("找不到台三賠率表"));
  EXPECT_EQ(stop->caption, u8("訊息"));
  EXPECT_EQ(stop->icon, MessageIcon::Stop);

  // The balls' last digits 1 0 4 5 3 give 045, so hundreds digit 0 is needed while this table has
  // just a row for 1.
  std::vector<TaiThreeRow> noZero(1);
  noZero[0].hundreds = u8("1");
  f.ctx.taiThreeTables.insert(u8("7"), noZero);
  stop = CheckTailThreeBet(f.ctx, bet);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->message, u8("找不到賠率表"));
  EXPECT_EQ(stop->icon, MessageIcon::Exclamation);
}

// One chosen number among the drawn ones loses the whole bet, and in a 6-ball game the special
// number counts as drawn too. A winning bet has as many hits as units, however many numbers it
// holds.
TEST(CheckReverseBet, PaysWhenNoChosenNumberIsDrawn) {
  struct Case {
    GameKind game;
    std::initializer_list<const char*> draw;
    const char* special;
    const char* text;
    double units;
    double hits, amount;
  };
  const Case cases[] = {
      {GameKind::Jin539, {"05", "11", "17", "23", "38"}, "", "01,02,03,04,06", 1, 1, 200},
      {GameKind::Jin539, {"05", "11", "17", "23", "38"}, "", "01,02,03,04,05", 1, 0, 0},
      {GameKind::Jin539, {"05", "11", "17", "23", "38"}, "", "01,02,03,04,06", 0, 0, 0},
      {GameKind::Jin539, {"05", "11", "17", "23", "38"}, "", "01,02,03,04,06,07,08,09,10,12,13,14", 2, 2, 2400},
      {GameKind::DaLeTou, {"05", "11", "17", "23", "38", "44"}, "06", "01,02,03,04,06", 1, 0, 0},
      {GameKind::DaLeTou, {"05", "11", "17", "23", "38", "44"}, "09", "01,02,03,04,06", 1, 1, 200},
  };
  for (const Case& c : cases) {
    RuleFixture f(c.game, c.draw, c.special);
    // The rate index is the count of chosen numbers minus 5: five numbers read entry 0 and twelve
    // read entry 7, which with 2 units pays 12 x 100 x 2 = 2400.
    f.reverse.rates[0] = 2;
    f.reverse.rates[7] = 12;
    BetRow bet = makeBet("反轉", c.text, {{K反轉, c.units}});
    CheckReverseBet(f.ctx, bet);
    EXPECT_EQ(bet.hits[K反轉], c.hits) << c.text;
    EXPECT_EQ(bet.amounts[K反轉], c.amount) << c.text;
    EXPECT_EQ(f.ctx.BetWinTotal, c.amount) << c.text;
  }
}
