/*
 * Feeds random bet texts to the tallies and the expansions and checks rules that hold for any
 * input, so no expected numbers are written down. The first test mixes fragments freely and
 * accepts a result or a known engine failure. The other two build well-formed texts and require a
 * tally, which only counts, to equal the number of keys that the matching expansion really makes.
 * Seeds are fixed, and each text is put into the trace so that a failing one can be copied into a
 * test of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "engine/BetTextReading.h"
#include "engine/Expansion.h"
#include "engine/Failures.h"
#include "engine/PriceRise.h"
#include "engine/Tallies.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::engine;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }

class Gen {
 public:
  // The same seed repeats the same texts on one standard library. The distributions and the
  // shuffle are left to the library, so another one may draw other texts.
  explicit Gen(unsigned seed) : rng_(seed) {}
  // Both ends are included, so an index into an array has to stop at its size less one.
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return between(1, 100) <= percent; }
  // k different numbers of 1..q in random order.
  std::vector<int> distinct(int q, int k) {
    std::vector<int> all(static_cast<size_t>(q));
    std::iota(all.begin(), all.end(), 1);
    std::shuffle(all.begin(), all.end(), rng_);
    // Asking for more than q numbers gives q of them, since no number may repeat.
    all.resize(static_cast<size_t>(std::min(k, q)));
    return all;
  }

 private:
  std::mt19937 rng_;
};

QStringList texts(const std::vector<int>& nums) {
  QStringList l;
  for (int n : nums) l << twoDigitText(n);
  return l;
}

// The list passed in must be the one that the worker fills. A failure gives -1, which no real
// count can be, so it matches only a tally that fails as well.
qsizetype keysOf(EngineState& s, Result<ColumnTallies> (*worker)(EngineState&, const QString&, int),
                 const QString& text, int q, ComboList& list) {
  const auto st = worker(s, text, q);
  return st.ok() ? list.count() : -1;
}

std::int64_t tallyOf(const Result<std::int64_t>& r) { return r.ok() ? r.value() : -1; }
}  // namespace

TEST(EngineProperties, AnyTextEndsInAResultOrAnEngineFailure) {
  Gen g(20261217);
  const char* pieces[] = {"01", "07", "12", "39", "49", "5", "123", "單", "雙", "全", "車", "", "x", "02/", "其餘"};
  const char* seps[] = {",", ",", ",", "+", "-", "X", "*", "/", ",車"};
  // A failure passes only if failureOf can name it; an error of any other kind ends the test.
  auto engineKind = [](const Status& st) { return st.ok() || failureOf(st.error()).has_value(); };
  EngineState s;
  // Keeps each expansion short: 全 in a 49 game alone would make 211,876 quadruples. A full list is
  // an engine failure and so an accepted outcome.
  for (ComboList* l : {&s.TwoStarComboList, &s.ThreeStarComboList, &s.FourStarComboList}) l->setCapacity(20000);
  for (int i = 0; i < 3000; ++i) {
    QString text;
    const int n = g.between(0, 14);
    for (int k = 0; k < n; ++k) {
      if (k) text += u8(seps[g.between(0, std::size(seps) - 1)]);
      text += u8(pieces[g.between(0, std::size(pieces) - 1)]);
    }
    const int q = g.chance(50) ? 39 : 49;
    SCOPED_TRACE(text.toStdString());
    QString copy = text;
    TallyBetNumbers(text, q);
    TallyBetColumns(s, copy);
    for (auto r : {TallyTwoStarCombinations(text, q).combinations, TallyThreeStarCombinations(text, q).combinations,
                   TallyFourStarCombinations(text, q).combinations})
      ASSERT_TRUE(engineKind(r.status()));
    // Set back before each call, so that each one reads the generated text whatever an earlier
    // call did to its argument.
    copy = text;
    ASSERT_TRUE(engineKind(TallyFullCarCombinations(copy, q).status()));
    copy = text;
    ASSERT_TRUE(engineKind(TallySkyTwoCombinations(copy, q).combinations.status()));
    copy = text;
    ASSERT_TRUE(engineKind(TallySkyThreeCombinations(copy, q).combinations.status()));
    for (auto worker :
         {ExpandTwoStarCombinations, ExpandThreeStarCombinations, ExpandFourStarCombinations, ExpandSkyTwoCombinations,
          ExpandSkyThreeCombinations, ExpandTwoStarFullCar, ExpandThreeStarSplit}) {
      ASSERT_TRUE(engineKind(worker(s, text, q).status()));
      // Checked after failures too: a worker that runs into the limit must stop there and not
      // count on past it.
      for (ComboList* l : {&s.TwoStarComboList, &s.ThreeStarComboList, &s.FourStarComboList})
        ASSERT_LE(l->count(), l->capacity());
    }
    copy = text;
    QString r2 = QStringLiteral("1"), r3, r4 = QStringLiteral("2");
    const QString rise = ComputeComboPriceRise(s, copy, u8("01,12,其餘"), r2, r3, r4, q);
    // The text keeps its seven fields whatever the bet looks like, so a reader can split it
    // without checking first.
    ASSERT_EQ(rise.split(QLatin1Char(',')).size(), 7);
  }
}

TEST(EngineProperties, FlatTalliesCountTheKeysOfTheirExpansion) {
  Gen g(7);
  EngineState s;
  for (int i = 0; i < 400; ++i) {
    const int q = g.chance(50) ? 39 : 49;
    // Different numbers, and words skip those typed before them, so typed numbers with 單 and 雙
    // come to q entries at most. The longest list is then the 211,876 quadruples of 49, which the
    // default capacity holds.
    QStringList tokens = texts(g.distinct(q, g.between(1, 14)));
    // Words after the typed numbers stand for the same numbers in a tally and an expansion.
    if (g.chance(30)) tokens << u8("單");
    if (g.chance(30)) tokens << u8("雙");
    if (g.chance(5)) tokens = QStringList{u8("全")};
    const QString text = tokens.join(QLatin1Char(','));
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(tallyOf(TallyTwoStarCombinations(text, q).combinations),
              keysOf(s, ExpandTwoStarList, text, q, s.TwoStarComboList));
    EXPECT_EQ(tallyOf(TallyThreeStarCombinations(text, q).combinations),
              keysOf(s, ExpandThreeStarList, text, q, s.ThreeStarComboList));
    EXPECT_EQ(tallyOf(TallyFourStarCombinations(text, q).combinations),
              keysOf(s, ExpandFourStarList, text, q, s.FourStarComboList));

    // 天二 and 天三 look at a word only in the last place.
    QStringList sky = texts(g.distinct(q, g.between(1, 12)));
    // Of the texts that get a word, about half get 單 and a quarter each 雙 and 全.
    if (g.chance(40)) sky << u8(g.chance(50) ? "單" : (g.chance(50) ? "雙" : "全"));
    QString skyText = sky.join(QLatin1Char(','));
    SCOPED_TRACE(skyText.toStdString());
    QString copy = skyText;
    EXPECT_EQ(tallyOf(TallySkyTwoCombinations(copy, q).combinations),
              keysOf(s, ExpandSkyTwoList, skyText, q, s.TwoStarComboList));
    copy = skyText;
    EXPECT_EQ(tallyOf(TallySkyThreeCombinations(copy, q).combinations),
              keysOf(s, ExpandSkyThreeList, skyText, q, s.ThreeStarComboList));

    // Full car: typed numbers, or words alone.
    QString car = g.chance(80) ? texts(g.distinct(q, g.between(1, 20))).join(',') : u8(g.chance(50) ? "單" : "雙");
    car += u8(",車");
    SCOPED_TRACE(car.toStdString());
    copy = car;
    EXPECT_EQ(tallyOf(TallyFullCarCombinations(copy, q)),
              keysOf(s, ExpandTwoStarCombinations, car, q, s.TwoStarComboList));
  }
}

TEST(EngineProperties, ColumnTalliesCountTheKeysOfTheirExpansion) {
  Gen g(11);
  EngineState s;
  for (int i = 0; i < 400; ++i) {
    const int q = g.chance(50) ? 39 : 49;
    const int columns = g.between(2, 6);
    // One shuffled pool serves all columns, and next moves on through it, so no typed number
    // stands in two columns. At most 6 x 4 = 24 are drawn, fewer than the 39 of the smaller game.
    std::vector<int> pool = g.distinct(q, q);
    size_t next = 0;
    QStringList cols;
    for (int c = 0; c < columns; ++c) {
      QStringList col;
      const int n = g.between(0, 4);
      for (int k = 0; k < n && next < pool.size(); ++k) col << twoDigitText(pool[next++]);
      // An empty column would make an expansion fail, so it always gets a word; some filled
      // columns get one too, after their numbers.
      if (col.isEmpty() || g.chance(15)) col << u8(g.chance(50) ? "單" : "雙");
      cols << col.join(QLatin1Char(','));
    }
    // "全" alone in the last column: q less every number typed before it.
    if (g.chance(20)) cols.last() = u8("全");
    // The tallies take + between columns and the expansions take X, so the same columns are joined
    // twice.
    const QString plus = cols.join(QLatin1Char('+'));
    const QString x = cols.join(QLatin1Char('X'));
    SCOPED_TRACE(plus.toStdString());
    EXPECT_EQ(tallyOf(TallyTwoStarCombinations(plus, q).combinations),
              keysOf(s, ExpandTwoStarColumns, x, q, s.TwoStarComboList));
    EXPECT_EQ(tallyOf(TallyThreeStarCombinations(plus, q).combinations),
              keysOf(s, ExpandThreeStarColumns, x, q, s.ThreeStarComboList));
    EXPECT_EQ(tallyOf(TallyFourStarCombinations(plus, q).combinations),
              keysOf(s, ExpandFourStarColumns, x, q, s.FourStarComboList));
    QString copy = plus;
    EXPECT_EQ(tallyOf(TallySkyTwoCombinations(copy, q).combinations),
              keysOf(s, ExpandSkyTwoColumns, x, q, s.TwoStarComboList));
    copy = plus;
    EXPECT_EQ(tallyOf(TallySkyThreeCombinations(copy, q).combinations),
              keysOf(s, ExpandSkyThreeColumns, x, q, s.ThreeStarComboList));

    // Split form: two numbers of the first part with one of the second.
    const std::vector<int> nums = g.distinct(q, g.between(2, 12));
    // Leaves at least one number on each side. Five numbers cut after the third give 3 pairs x 2 =
    // 6 keys; a first part of one number has no pair and gives none.
    const size_t cut = static_cast<size_t>(g.between(1, static_cast<int>(nums.size()) - 1));
    const QString split = texts({nums.begin(), nums.begin() + static_cast<long>(cut)}).join(',') + "-" +
                          texts({nums.begin() + static_cast<long>(cut), nums.end()}).join(',');
    SCOPED_TRACE(split.toStdString());
    EXPECT_EQ(tallyOf(TallyThreeStarCombinations(split, q).combinations),
              keysOf(s, ExpandThreeStarSplit, split, q, s.ThreeStarComboList));
  }
}
