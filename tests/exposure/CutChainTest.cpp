/*
 * Checks how entries move from an exposure list to a cut list and how pairs in the cut list are
 * joined into chains. The cuts that need a level or a piece of key text ask for it through an
 * AskText callback, which the tests replace with a fixed answer. Three outcomes are kept apart
 * there: a cancelled prompt succeeds and changes nothing, an unusable answer is refused and
 * changes nothing, and a valid one is applied to the lists in place. Chaining then works on the
 * cut list alone and reports its total.
 */
#include <gtest/gtest.h>

#include "exposure/EntryLists.h"

#include "core/Numbers.h"
#include "exposure/Chaining.h"
#include "exposure/Cutting.h"

namespace tovak::exposure {
namespace {

// Builds a callback that gives the same answer to each question. An absent value stands for
// cancel, which is not the same as an empty QString. The lambda keeps the pointer to prompts, so
// that list must outlive the callback.
AskText answer(std::optional<QString> a, QStringList* prompts = nullptr) {
  return [a, prompts](const QString& prompt, const QString& title) {
    if (prompts) *prompts << prompt + QLatin1Char('|') + title;
    return a;
  };
}

struct QuantityCut {
  const char* name;
  std::optional<QString> answer;
  bool showBelow;
  QStringList exposure, cut;
  bool refused;
};

class CutExcessByQuantityTest : public ::testing::TestWithParam<QuantityCut> {};

TEST_P(CutExcessByQuantityTest, Moves) {
  const QuantityCut& c = GetParam();
  // One row for each case at a level of 100: above it, below it, exactly at it, and zero.
  EntryList exposure = listOf({{"01-02", 350}, {"01-03", 60}, {"01-04", 100}, {"01-05", 0}});
  EntryList cut;
  QStringList prompts;
  const CutResult r = CutExcessByQuantity(exposure, cut, c.showBelow, answer(c.answer, &prompts));
  // The question is asked exactly once, even when it is then cancelled or the answer refused.
  EXPECT_EQ(prompts, QStringList{QStringLiteral("幾碰以上輸出|輸入")});
  EXPECT_EQ(!r.ok(), c.refused);
  if (!r.ok()) {
    EXPECT_EQ(r.error().message, QStringLiteral("請輸入數字"));
  }
  EXPECT_EQ(entries(exposure), c.exposure);
  EXPECT_EQ(entries(cut), c.cut);
}

// The same rows as the exposure list that CutExcessByQuantityTest starts from; the two must be
// changed together.
const QStringList Untouched{"01-02=350", "01-03=60", "01-04=100", "01-05=0"};

// An entry above the level is cut down to it and the excess moves: 350 at level 100 leaves 100 and
// moves 250. An entry equal to the level neither moves nor counts as below. With showBelow a lower
// non-zero entry is copied, so 60 then stands in both lists. Level 0 is valid and moves 350, 60
// and 100 whole. Forms that a floating-point reader may accept, such as 1e2, nan and -inf, are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Parts, CutExcessByQuantityTest,
    ::testing::Values(QuantityCut{"At100",
                                  QStringLiteral("100"),
                                  false,
                                  {"01-02=100", "01-03=60", "01-04=100", "01-05=0"},
                                  {"01-02=250"},
                                  false},
                      QuantityCut{"At100WithBelow",
                                  QStringLiteral("100"),
                                  true,
                                  {"01-02=100", "01-03=60", "01-04=100", "01-05=0"},
                                  {"01-02=250", "01-03=60"},
                                  false},
                      QuantityCut{"HalfLevel",
                                  QStringLiteral("2.5"),
                                  false,
                                  {"01-02=2.5", "01-03=2.5", "01-04=2.5", "01-05=0"},
                                  {"01-02=347.5", "01-03=57.5", "01-04=97.5"},
                                  false},
                      QuantityCut{"ZeroMovesEveryNonZeroEntry",
                                  QStringLiteral("0"),
                                  true,
                                  {"01-02=0", "01-03=0", "01-04=0", "01-05=0"},
                                  {"01-02=350", "01-03=60", "01-04=100"},
                                  false},
                      QuantityCut{"CancelDoesNothing", std::nullopt, true, Untouched, {}, false},
                      QuantityCut{"EmptyRefused", QString(), true, Untouched, {}, true},
                      QuantityCut{"TextRefused", QStringLiteral("abc"), true, Untouched, {}, true},
                      QuantityCut{"ExponentRefused", QStringLiteral("1e2"), true, Untouched, {}, true},
                      QuantityCut{"NanRefused", QStringLiteral("nan"), true, Untouched, {}, true},
                      QuantityCut{"MinusInfRefused", QStringLiteral("-inf"), true, Untouched, {}, true}),
    [](const ::testing::TestParamInfo<QuantityCut>& i) { return std::string(i.param.name); });

TEST(CutExcessByQuantity, SecondCutAtTheSameLevelAddsOnlyTheEntriesBelow) {
  EntryList exposure = listOf({{"01-02", 350}, {"01-03", 60}});
  EntryList cut;
  ASSERT_TRUE(CutExcessByQuantity(exposure, cut, true, answer(QStringLiteral("100"))).ok());
  ASSERT_TRUE(CutExcessByQuantity(exposure, cut, true, answer(QStringLiteral("100"))).ok());
  // After the first cut 01-02 stands at 100, no longer above the level, so it adds nothing. 01-03
  // still has its 60 and is copied again, which is how one key can come to stand twice in the cut
  // list.
  EXPECT_EQ(entries(cut), (QStringList{"01-02=250", "01-03=60", "01-03=60"}));
}

struct NumberCut {
  const char* name;
  std::optional<QString> answer;
  QStringList exposure, cut;
  bool refused;
};

class CutEntriesByNumberTest : public ::testing::TestWithParam<NumberCut> {};

TEST_P(CutEntriesByNumberTest, Moves) {
  const NumberCut& c = GetParam();
  // The row with 2.12345 shows the rounding: moved to the cut list it becomes 2.1235, while left
  // behind it keeps all five places. 02-03 matches none of the answers used here, yet a valid
  // answer drops it because its quantity is 0, and it is not listed as cut.
  EntryList exposure = listOf({{"01-05", 3}, {"05-30", 2.12345}, {"15-25", 4}, {"02-03", 0}});
  EntryList cut;
  const CutResult r = CutEntriesByNumber(exposure, cut, answer(c.answer));
  EXPECT_EQ(!r.ok(), c.refused);
  EXPECT_EQ(entries(exposure), c.exposure);
  EXPECT_EQ(entries(cut), c.cut);
}

// A matching entry moves whole, with no level left behind. The answer 1 is found in the 01 of
// 01-05 and in the 15 of 15-25. A refused answer such as 0a changes no row, so even the 0 entry is
// still there.
INSTANTIATE_TEST_SUITE_P(
    Parts, CutEntriesByNumberTest,
    ::testing::Values(
        // The text test: 05 is in 01-05 and 05-30, not in 15-25; the 0 entry leaves too.
        NumberCut{"T05", QStringLiteral("05"), {"15-25=4"}, {"01-05=3", "05-30=2.1235"}, false},
        NumberCut{"T1MatchesAnyPosition", QStringLiteral("1"), {"05-30=2.12345"}, {"01-05=3", "15-25=4"}, false},
        NumberCut{"CancelDoesNothing", std::nullopt, {"01-05=3", "05-30=2.12345", "15-25=4", "02-03=0"}, {}, false},
        NumberCut{"EmptyRefused", QString(), {"01-05=3", "05-30=2.12345", "15-25=4", "02-03=0"}, {}, true},
        NumberCut{"TextRefused", QStringLiteral("abc"), {"01-05=3", "05-30=2.12345", "15-25=4", "02-03=0"}, {}, true},
        NumberCut{"LetterAmongDigitsRefused",
                  QStringLiteral("0a"),
                  {"01-05=3", "05-30=2.12345", "15-25=4", "02-03=0"},
                  {},
                  true}),
    [](const ::testing::TestParamInfo<NumberCut>& i) { return std::string(i.param.name); });

// A part of a key, written with the keys' own separators, is a valid answer and cuts the keys
// that hold it; a blank or any other character is refused and cuts nothing.
TEST(CutEntriesByNumber, PartsOfKeysWithTheirSeparators) {
  struct Case {
    const char* answer;
    QStringList cut;
    bool refused;
  };
  const Case cases[] = {
      {"01-02", {"01-02-05=2"}, false},
      {"01,05", {"01,05,07=3"}, false},
      {"-05", {"01-02-05=2"}, false},
      {"01 02", {}, true},
      {"01+02", {}, true},
      {"01/", {}, true},
  };
  for (const Case& c : cases) {
    // One key is written with dashes and one with commas, so the separator has to match as well:
    // -05 finds 01-02-05 but not 01,05,07.
    EntryList exposure = listOf({{"01-02-05", 2}, {"01,05,07", 3}, {"02-03", 1}});
    EntryList cut;
    const CutResult r = CutEntriesByNumber(exposure, cut, answer(QString::fromUtf8(c.answer)));
    EXPECT_EQ(!r.ok(), c.refused) << c.answer;
    EXPECT_EQ(entries(cut), c.cut) << c.answer;
  }
}

TEST(CutChosenEntries, SelectedKeysAtTheTypedQuantity) {
  struct Case {
    std::optional<QString> answer;
    QStringList cut;
    bool refused;
  };
  // Each selected row is listed at the typed quantity, made a whole number, whatever the row
  // itself holds: 01-04 has 7 and is still listed at 70000. A typed 0 is accepted but adds no
  // rows, and the row already in the cut list stays in front in each case.
  const Case cases[] = {
      {QStringLiteral("5"), {"A(1)=2", "01-02=5", "01-04=5"}, false},
      {QStringLiteral("2.5"), {"A(1)=2", "01-02=2", "01-04=2"}, false},            // halves to even
      {QStringLiteral("70000"), {"A(1)=2", "01-02=70000", "01-04=70000"}, false},  // wide
      {QStringLiteral("0"), {"A(1)=2"}, false},
      {std::nullopt, {"A(1)=2"}, false},
      {QString(), {"A(1)=2"}, true},
      {QStringLiteral("x"), {"A(1)=2"}, true},
  };
  for (const Case& c : cases) {
    EntryList exposure = listOf({{"01-02", 350}, {"01-03", 60}, {"01-04", 7}});
    exposure.at(0).selected = exposure.at(2).selected = true;
    EntryList cut = listOf({{"A(1)", 2}});  // the clicked entry's sources
    const CutResult r = CutChosenEntries(exposure, cut, answer(c.answer));
    EXPECT_EQ(!r.ok(), c.refused);
    EXPECT_EQ(entries(cut), c.cut) << c.answer.value_or("cancel").toStdString();
    // Unlike the cuts by quantity and by number, this one copies and leaves the exposure list as
    // it was.
    EXPECT_EQ(entries(exposure), (QStringList{"01-02=350", "01-03=60", "01-04=7"}));
  }
}

TEST(RemoveChosenCutEntries, SelectedRowsGo) {
  EntryList cut = listOf({{"01-02", 1}, {"01-03", 2}, {"01-04", 3}});
  // The selected rows lie on both sides of the one to keep. Once row 0 is gone 01-04 sits at row
  // 1, so removing by its old index 2 would miss it.
  cut.at(0).selected = cut.at(2).selected = true;
  RemoveChosenCutEntries(cut);
  EXPECT_EQ(entries(cut), QStringList{"01-03=2"});
}

// 01-02, 01-03 and 02-03 form a triangle whose smallest quantity is 3. That 3 is taken from each
// pair and becomes 01-02-03=3; 01-03 drops to 0 and is removed. The total holds because a chain of
// three counts for its three pairs: 2 + 1 + 2 + 3 * 3 = 14.
TEST(ChainCutPairs, WorkedExampleKeepsTheTotalOf14) {
  EntryList cut = listOf({{"01-02", 5}, {"01-03", 3}, {"02-03", 4}, {"04-05", 2}});
  EXPECT_EQ(CutTotal(cut), 14);
  int passes = 0;
  // The callback's result decides whether the work goes on. Here it is true on each call, and the
  // counter shows that it was called.
  auto r = ChainCutPairs(cut, 39, [&](qsizetype) { return ++passes > 0; });
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r->stopped);
  EXPECT_EQ(entries(cut), (QStringList{"01-02=2", "02-03=1", "04-05=2", "01-02-03=3"}));
  EXPECT_EQ(r->cutTotal, 14);
  EXPECT_GT(passes, 0);
}

TEST(ChainCutPairs, Cases) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, double>> rows;
    QStringList after;
    double total;
  };
  // A triangle needs all three pairs: with 02-04 in place of 02-03 nothing changes, yet the call
  // succeeds. When the first entry is already a chain, the triangle of 04, 05 and 06 stays as it
  // is and the total is 3 + 3 = 6. An existing chain takes the moved quantity, 4 + 1 = 5, worth 5
  // * 3 = 15. Single numbers hold no pair and count 0. A pair at 0 still completes a triangle: it
  // is removed and a chain of 0 is added.
  const Case cases[] = {
      {"EqualTriangleBecomesOneChain", {{"01-02", 2}, {"01-03", 2}, {"02-03", 2}}, {"01-02-03=2"}, 6},
      {"MissingPairFails", {{"01-02", 2}, {"01-03", 2}, {"02-04", 2}}, {"01-02=2", "01-03=2", "02-04=2"}, 6},
      {"FirstEntryAChainOnlyTotals",
       {{"01-02-03", 1}, {"04-05", 1}, {"04-06", 1}, {"05-06", 1}},
       {"01-02-03=1", "04-05=1", "04-06=1", "05-06=1"},
       6},
      {"SingleNumbersTotalZero", {{"07", 5}, {"15", 2}}, {"07=5", "15=2"}, 0},
      {"ExistingChainGrows", {{"01-02", 1}, {"01-03", 1}, {"02-03", 1}, {"01-02-03", 4}}, {"01-02-03=5"}, 15},
      {"ZeroPairLeaves", {{"01-02", 1}, {"01-03", 0}, {"02-03", 1}}, {"01-02=1", "02-03=1", "01-02-03=0"}, 2},
  };
  for (const Case& c : cases) {
    EntryList cut;
    for (const auto& [k, q] : c.rows) cut.append(QString::fromUtf8(k), q);
    auto r = ChainCutPairs(cut, 39);
    ASSERT_TRUE(r.ok()) << c.name;
    EXPECT_EQ(entries(cut), c.after) << c.name;
    EXPECT_EQ(r->cutTotal, c.total) << c.name;
  }
}

TEST(ChainCutPairs, EmptyListIsRefusedAndAStopLeavesTheListHalfDone) {
  EntryList empty;
  auto r = ChainCutPairs(empty, 39);
  // An empty list is an error, not a total of 0, and the error carries a caption as well as a
  // message.
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, QStringLiteral("按向右鍵,移動碰數!"));
  EXPECT_EQ(r.error().caption, QStringLiteral("警告"));

  EntryList cut = listOf({{"01-02", 5}, {"01-03", 3}, {"02-03", 4}, {"04-05", 2}});
  int passes = 0;
  // The second call returns false and ends the work. That is a success with stopped set, and the
  // chain made before it stays in the list: nothing is rolled back.
  auto stopped = ChainCutPairs(cut, 39, [&](qsizetype) { return ++passes < 2; });
  ASSERT_TRUE(stopped.ok());
  EXPECT_TRUE(stopped->stopped);
  EXPECT_EQ(entries(cut), (QStringList{"01-02=2", "02-03=1", "04-05=2", "01-02-03=3"}));
}

}  // namespace
}  // namespace tovak::exposure
