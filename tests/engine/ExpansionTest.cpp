/*
 * Expands bet texts into lists of number combinations and checks the keys, their order, their
 * count and the kind of failure. Table rows go through check, which puts an old key into the
 * target list, runs the row's worker and compares what the list holds afterwards. The tests that
 * stand alone look at what successive calls share through EngineState: the combination lists, of
 * which the pair list serves ordinary and sky bets, and the scratch tokens. Slots count from 1 in
 * key() but from 0 in the list that keys() returns.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Expansion.h"
#include "engine/Failures.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::engine;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }

using Worker = Result<ColumnTallies> (*)(EngineState&, const QString&, int);
enum class Into { Two, Three, Four };

// Returns a reference, so that check sees the list after the worker has refilled it. The last
// return serves a value outside the enumerators.
ComboList& listOf(EngineState& s, Into l) {
  switch (l) {
    case Into::Two:
      return s.TwoStarComboList;
    case Into::Three:
      return s.ThreeStarComboList;
    case Into::Four:
      return s.FourStarComboList;
  }
  return s.TwoStarComboList;
}

struct ExpandCase {
  const char* name;
  Worker worker;
  // Has to name the list that the worker fills; with another one, check would look at the
  // untouched old key.
  Into into;
  QString text;
  // The highest number of the game, 39 or 49, up to which words such as 單 and 全 are expanded.
  int q;
  // Holds for failures too: a worker that fails part way leaves the keys it has made so far.
  qsizetype count;
  QStringList keys;  // the keys from slot 1 on; all of them unless count says more
  std::optional<EngineFailure> failure = std::nullopt;
};

void check(const ExpandCase& c) {
  EngineState s;
  auto& list = listOf(s, c.into);
  // Catches a worker that appends without clearing. Failing rows expect this key gone as well: an
  // empty text ends with a count of 0, not 1.
  list.append({u"old"}, QLatin1Char('-'));
  const auto st = c.worker(s, c.text, c.q);
  if (c.failure) {
    // A failed ASSERT returns from check alone, so the remaining rows of the table still run.
    ASSERT_FALSE(st.ok()) << c.name;
    EXPECT_EQ(failureOf(st.error()), c.failure) << c.name;
  } else {
    ASSERT_TRUE(st.ok()) << c.name << " " << st.error().message.toStdString();
  }
  EXPECT_EQ(list.count(), c.count) << c.name;
  EXPECT_EQ(list.tallyText(), QString::number(c.count)) << c.name;
  // Cut to the length of the expected keys, so a row can name just the first few: 全 of 49 makes
  // 18,424 triples and one is spelled out. With no expected keys this line compares nothing and
  // the count decides.
  EXPECT_EQ(list.keys().mid(0, c.keys.size()), c.keys) << c.name;
}

// The typed 05 is paired with the 20 odd numbers less itself, which makes 19 keys. It stays in
// front even of a smaller number, so the first key is 05-01.
QStringList skyTwoOddKeys() {
  QStringList k;
  for (int i = 1; i <= 39; i += 2)
    if (i != 5) k << QStringLiteral("05-%1").arg(i, 2, 10, QLatin1Char('0'));
  return k;
}
}  // namespace

// In split form each pair of the first part takes one number of the second, and commas join the
// key: 01,02,03-04 gives 3 x 1 keys. An empty column fails when it is reached, so 01X02XX04 keeps
// the 01-02 made before it.
TEST(TwoAndThreeStarExpansion, KeysInOrder) {
  const auto T = EngineFailure::Type;
  // A word skips numbers typed before it: 01,02,單 is 21 numbers and 21 x 20 / 2 = 210 pairs, and
  // 01X全 gives 38. It does not skip what another word brought in, so 全X全 gives 49 x 49 = 2401
  // pairs, 01-01 first. A later column is paired with the ones before it in turn: in
  // 01,02X03,04X05 the first two make 4 keys, then 05 adds 2 and 2.
  const ExpandCase cases[] = {
      {"pairs flat", ExpandTwoStarCombinations, Into::Two, "01,02,03", 39, 3, {"01-02", "01-03", "02-03"}},
      {"pairs columns",
       ExpandTwoStarCombinations,
       Into::Two,
       "01,02X03,04",
       39,
       4,
       {"01-03", "01-04", "02-03", "02-04"}},
      {"pairs three columns",
       ExpandTwoStarColumns,
       Into::Two,
       "01,02X03,04X05",
       39,
       8,
       {"01-03", "01-04", "02-03", "02-04", "01-05", "02-05", "03-05", "04-05"}},
      {"triples of two columns", ExpandThreeStarCombinations, Into::Three, "01,02X03", 39, 0, {}},
      {"lower-case x is no column mark", ExpandTwoStarCombinations, Into::Two, "01x02", 39, 0, {}},
      {"triples flat",
       ExpandThreeStarList,
       Into::Three,
       "01,02,03,04",
       39,
       4,
       {"01-02-03", "01-02-04", "01-03-04", "02-03-04"}},
      {"odd word skips typed numbers",
       ExpandTwoStarList,
       Into::Two,
       u8("01,02,單"),
       39,
       210,
       {"01-02", "01-03", "01-05"}},
      {"list order, not numeric order", ExpandTwoStarList, Into::Two, "03,01", 39, 1, {"03-01"}},
      {"all pairs of 49", ExpandTwoStarList, Into::Two, u8("全"), 49, 1176, {"01-02"}},
      {"all triples of 49", ExpandThreeStarList, Into::Three, u8("全"), 49, 18424, {"01-02-03"}},
      {"a number typed twice", ExpandTwoStarList, Into::Two, "01,01", 39, 1, {"01-01"}},
      {"split text to the flat pair worker", ExpandTwoStarList, Into::Two, "01,02-03", 39, 1, {"01-02-03"}},
      {"one-number columns", ExpandTwoStarColumns, Into::Two, "01X02X03", 39, 3, {"01-02", "01-03", "02-03"}},
      {"one-number columns, triples", ExpandThreeStarColumns, Into::Three, "01X02X03", 39, 1, {"01-02-03"}},
      {"two columns, triples", ExpandThreeStarColumns, Into::Three, "01,02X03", 39, 0, {}},
      {"all in a column skips typed numbers", ExpandTwoStarColumns, Into::Two, u8("01X全"), 39, 38, {"01-02", "01-03"}},
      {"all in two columns passes 2000", ExpandTwoStarColumns, Into::Two, u8("全X全"), 49, 2401, {"01-01"}},
      {"split", ExpandThreeStarSplit, Into::Three, "01,02,03-04", 39, 3, {"01,02,04", "01,03,04", "02,03,04"}},
      {"split, two in the second part",
       ExpandThreeStarSplit,
       Into::Three,
       "01,02-03,04",
       39,
       2,
       {"01,02,03", "01,02,04"}},
      {"split, third part ignored", ExpandThreeStarSplit, Into::Three, "01,02-03-05", 39, 1, {"01,02,03"}},
      {"empty flat text", ExpandTwoStarList, Into::Two, "", 39, 0, {}, T},
      {"empty column", ExpandTwoStarColumns, Into::Two, "01X02XX04", 39, 1, {"01-02"}, T},
      {"empty split part", ExpandThreeStarSplit, Into::Three, "-04", 39, 0, {}, T},
      {"split without its second part", ExpandThreeStarSplit, Into::Three, "01,02-", 39, 0, {}, T},
  };
  for (const auto& c : cases) check(c);
}

// Each bet number meets the other 38 numbers of the game, 2 x 38 = 76 keys, with the smaller
// number in front. Repeats are not weeded out, so 05-12 is listed once for 05 and once for 12.
TEST(TwoAndThreeStarExpansion, FullCarPairsEachBetNumberWithTheGame) {
  EngineState s;
  const auto tallies = ExpandTwoStarCombinations(s, u8("05,12,車"), 39);
  ASSERT_TRUE(tallies);
  const QStringList keys = s.TwoStarComboList.keys();
  ASSERT_EQ(keys.size(), 76);
  EXPECT_EQ(keys.mid(0, 6), QStringList({"01-05", "02-05", "03-05", "04-05", "05-06", "05-07"}));
  // Index 37 is the last of the 38 keys of 05, and index 38 starts those of 12.
  EXPECT_EQ(keys[37], QStringLiteral("05-39"));
  EXPECT_EQ(keys[38], QStringLiteral("01-12"));
  EXPECT_EQ(keys.last(), QStringLiteral("12-39"));
  EXPECT_EQ(keys.count(QStringLiteral("05-12")), 2);
  EXPECT_EQ(tallies->ColumnTally, 2);
  EXPECT_EQ(tallies->ColumnComboTally, 0);
  EXPECT_EQ(s.scratch.BetTokens, QStringList({u8("車")}));

  // 20 odd numbers with 38 partners each. The state is used again, so a count of 760 also shows
  // that the 76 keys from before are gone.
  ASSERT_TRUE(ExpandTwoStarFullCar(s, u8("單,車"), 39));
  EXPECT_EQ(s.TwoStarComboList.count(), 20 * 38);
  EXPECT_EQ(s.TwoStarComboList.key(1), u"01-02");

  // 42 numbers of a 49 game: 2016 pairs, every one of them.
  QStringList nums;
  for (int i = 1; i <= 42; ++i) nums << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
  ASSERT_TRUE(ExpandTwoStarCombinations(s, nums.join(',') + u8(",車"), 49));
  EXPECT_EQ(s.TwoStarComboList.count(), 42 * 48);
}

// The missing mark is noticed before the list is cleared, so the three earlier keys survive. An
// empty text, in contrast, fails with the list already emptied.
TEST(TwoAndThreeStarExpansion, FullCarWithoutCarMarkLeavesTheListAlone) {
  EngineState s;
  ASSERT_TRUE(ExpandTwoStarList(s, "01,02,03", 39));
  const auto st = ExpandTwoStarFullCar(s, "05,12", 39);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(failureOf(st.error()), EngineFailure::OutOfRange);
  EXPECT_EQ(s.TwoStarComboList.keys(), QStringList({"01-02", "01-03", "02-03"}));
}

// Columns multiply, 2 x 1 x 1 x 2 = 4, and of five columns each choice of four is taken. In a sky
// bet the first number or column is part of each key: 07,01,03 gives 07-01 and 07-03 but no 01-03,
// and 01,02X03X04,05 gives 2 x (1 + 2) = 6 pairs with none among the later columns.
TEST(FourStarAndSkyExpansion, KeysInOrder) {
  const ExpandCase cases[] = {
      {"five numbers",
       ExpandFourStarList,
       Into::Four,
       "01,02,03,04,05",
       39,
       5,
       {"01-02-03-04", "01-02-03-05", "01-02-04-05", "01-03-04-05", "02-03-04-05"}},
      {"never sorted", ExpandFourStarList, Into::Four, "05,03,01,02", 39, 1, {"05-03-01-02"}},
      {"three numbers", ExpandFourStarList, Into::Four, "01,02,03", 39, 0, {}},
      {"four columns",
       ExpandFourStarCombinations,
       Into::Four,
       "01,02X03X04X05,06",
       39,
       4,
       {"01-03-04-05", "01-03-04-06", "02-03-04-05", "02-03-04-06"}},
      {"five columns",
       ExpandFourStarColumns,
       Into::Four,
       "01X02X03X04X05",
       39,
       5,
       {"01-02-03-04", "01-02-03-05", "01-02-04-05", "01-03-04-05", "02-03-04-05"}},
      {"sky pairs", ExpandSkyTwoCombinations, Into::Two, "07,01,03", 39, 2, {"07-01", "07-03"}},
      {"sky pairs with odd word", ExpandSkyTwoList, Into::Two, u8("05,單"), 39, 19, skyTwoOddKeys()},
      {"sky pairs of one number", ExpandSkyTwoList, Into::Two, "05", 39, 0, {}},
      {"sky pair columns",
       ExpandSkyTwoCombinations,
       Into::Two,
       "01,02X03X04,05",
       39,
       6,
       {"01-03", "01-04", "01-05", "02-03", "02-04", "02-05"}},
      {"sky triples",
       ExpandSkyThreeCombinations,
       Into::Three,
       "01,02,03,04",
       39,
       3,
       {"01-02-03", "01-02-04", "01-03-04"}},
      {"sky triple columns", ExpandSkyThreeCombinations, Into::Three, "01X02,03X04", 39, 2, {"01-02-04", "01-03-04"}},
      {"sky triples of two columns", ExpandSkyThreeColumns, Into::Three, "01X02,03", 39, 0, {}},
      // 全 and 單 give 59 entries, repeats and all.
      {"more than fifty entries", ExpandTwoStarList, Into::Two, u8("全,單"), 39, 59 * 58 / 2, {"01-02"}},
      {"a star stays on its token", ExpandSkyTwoList, Into::Two, "01,02*", 39, 1, {"01-02*"}},
      {"empty sky column", ExpandSkyTwoColumns, Into::Two, "01X02XX04", 39, 1, {"01-02"}, EngineFailure::Type},
      {"empty sky text", ExpandSkyThreeList, Into::Three, "", 39, 0, {}, EngineFailure::Type},
  };
  for (const auto& c : cases) check(c);
}

// 39 numbers have 82,251 quadruples and 49 have 211,876. Reading the last key by the count itself
// shows that slots run from 1 up to and including the count.
TEST(FourStarAndSkyExpansion, AllFourStarsOfBothGames) {
  EngineState s;
  ASSERT_TRUE(ExpandFourStarCombinations(s, u8("全"), 39));
  EXPECT_EQ(s.FourStarComboList.count(), 82251);
  EXPECT_EQ(s.FourStarComboList.key(1), u"01-02-03-04");
  EXPECT_EQ(s.FourStarComboList.key(82251), u"36-37-38-39");

  // Needs a default capacity of at least 211,876 keys; a smaller one would turn this call into a
  // failure.
  ASSERT_TRUE(ExpandFourStarCombinations(s, u8("全"), 49));
  EXPECT_EQ(s.FourStarComboList.count(), 211876);
  EXPECT_EQ(s.FourStarComboList.key(211876), u"46-47-48-49");
}

TEST(FourStarAndSkyExpansion, FewerThanFourColumnsTouchNeitherTally) {
  EngineState s;
  // A token planted beforehand, to show that the worker returns without writing the scratch
  // tokens. It still succeeds and sets the list to 0 keys.
  s.scratch.BetTokens = QStringList{"x"};
  const auto few = ExpandFourStarColumns(s, "01X02X03", 39);
  ASSERT_TRUE(few);
  EXPECT_EQ(s.FourStarComboList.tallyText(), QStringLiteral("0"));
  // Neither is set: the caller's earlier values stand.
  EXPECT_EQ(few->ColumnTally, std::nullopt);
  EXPECT_EQ(few->ColumnComboTally, std::nullopt);
  EXPECT_EQ(s.scratch.BetTokens, QStringList{"x"});

  // Three columns are enough for a sky pair, so here the tallies are set, and the scratch tokens
  // are those of the last column.
  const auto sky = ExpandSkyTwoColumns(s, "01,02X03X04,05", 39);
  ASSERT_TRUE(sky);
  EXPECT_EQ(sky->ColumnTally, 3);
  EXPECT_EQ(sky->ColumnComboTally, 0);
  EXPECT_EQ(s.scratch.BetTokens, QStringList({"04", "05"}));
}

TEST(ComboLists, EachExpansionRefillsOnlyItsOwnList) {
  EngineState s;
  ASSERT_TRUE(ExpandTwoStarList(s, "01,02,03", 39));
  ASSERT_TRUE(ExpandThreeStarList(s, "04,05,06", 39));
  EXPECT_EQ(s.TwoStarComboList.keys(), QStringList({"01-02", "01-03", "02-03"}));
  // The pair list outlives the triple expansion, but the scratch tokens do not: they now belong to
  // the triple bet.
  EXPECT_EQ(s.scratch.BetTokens, QStringList({"04", "05", "06"}));

  // 天二 shares the pair list: the last expansion wins, and a shorter one shows only its keys.
  ASSERT_TRUE(ExpandSkyTwoList(s, "07,08", 39));
  EXPECT_EQ(s.TwoStarComboList.keys(), QStringList({"07-08"}));
  EXPECT_EQ(s.TwoStarComboList.tallyText(), QStringLiteral("1"));
}

TEST(ComboLists, AFullListStopsWithItsFirstKeysInPlace) {
  EngineState s;
  // Lies below the 211,876 quadruples of 49 numbers, so the list fills up before the worker is
  // done. The overflow is reported as a failure, while the keys up to the limit stay and the tally
  // reads the limit.
  s.FourStarComboList.setCapacity(200000);
  const auto st = ExpandFourStarList(s, u8("全"), 49);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(failureOf(st.error()), EngineFailure::OutOfRange);
  EXPECT_EQ(s.FourStarComboList.tallyText(), QStringLiteral("200000"));
  EXPECT_EQ(s.FourStarComboList.key(1), u"01-02-03-04");
}

// The tally counts all three parts and the tokens are those of the last one, although the keys use
// the first two parts only.
TEST(TwoAndThreeStarExpansion, SplitSetsTheColumnTalliesFromItsParts) {
  EngineState s;
  const auto tallies = ExpandThreeStarSplit(s, "01,02-03-05", 39);
  ASSERT_TRUE(tallies);
  EXPECT_EQ(tallies->ColumnTally, 3);
  EXPECT_EQ(tallies->ColumnComboTally, 0);
  EXPECT_EQ(s.scratch.BetTokens, QStringList({"05"}));
}
