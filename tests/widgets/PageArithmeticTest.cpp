/*
 * Checks page arithmetic without creating a widget: scroll values stepped by the wheel, proposed
 * file names, wrapped text slots, the strokes of ruled tables and the marks set on numbers in a
 * text. The layout tests expand a layout with ruledStrokes, sort the strokes by kind and
 * direction, and compare their coordinates. Strokes are picked by index, so the order in which
 * they are produced is part of what is checked.
 */
#include "widgets/BetTextSlots.h"
#include "widgets/PageScrolling.h"
#include "widgets/ProposedFileName.h"
#include "widgets/RuledLayouts.h"
#include "widgets/WinningNumberMarks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/QtPrinters.h"

using namespace tovak::widgets;

namespace {

// The expected results amount to value - delta / 12, the step cut toward zero and the result held
// between 0 and the maximum: delta 120 moves 10, 40 moves 3 and 11 moves nothing.
TEST(PageRules, WheelStepsTheScrollValue) {
  struct {
    int value, delta, expected;
  } cases[] = {
      {5, 120, 0},                        // a notch away from the user past the top
      {695, -120, 700},                   // toward the user past the end
      {100, 40, 97},    {100, -40, 103},  // the step is truncated toward zero
      {100, 11, 100},   {100, -13, 101}, {0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wheelScrolledValue(c.value, c.delta, PageScrollMaximum), c.expected) << c.value << " " << c.delta;
  // The limit is the caller's: with 16837 as maximum, ten notches take 16000 to 16100 unclamped.
  EXPECT_EQ(wheelScrolledValue(16000, -1200, 16837), 16100);
}

TEST(PageRules, ProposedFileNamesCarryNoPathParts) {
  const QString name = proposedFileName({QStringLiteral("113/05/31"), QStringLiteral("王\\小明"), QStringLiteral("..")},
                                        QStringLiteral("BMP"));
  // Each slash or backslash becomes an underscore and one more joins the parts. The whole ".."
  // part shrinks to a single underscore, hence the two before the extension.
  EXPECT_EQ(name, QStringLiteral("113_05_31_王_小明__.BMP"));
  EXPECT_FALSE(name.contains(QLatin1Char('/')));
  EXPECT_FALSE(name.contains(QLatin1String("..")));
}

TEST(PageRules, SlotPositions) {
  // With n = cou - 1, x is 10 plus the remainder of n * 135 by the wrap width 3240, and y is 240
  // for each full 24 slots in n. Slot 24 gives 10 + 23 * 135 = 3115.
  const SlotGeometry report{135, 240, 3240, 24};
  // The wrap width and the slots on a line disagree here: 39 * 135 = 5265 passes 5250 by 15, so
  // slot 40 starts its line at 10 + 15 = 25.
  const SlotGeometry prizeCheck{135, 240, 5250, 39};
  // Slot 2 falls on 132.5 and slot 4 on 377.5; the ties go to the even neighbours 132 and 378.
  const SlotGeometry halves{122.5, 240, 5250, 39};
  struct {
    const char* what;
    SlotGeometry g;
    int cou, x, y;
  } cases[] = {
      {"slot 1", report, 1, 10, 0},
      {"last slot of the first line", report, 24, 3115, 0},
      {"24 slots fill the wrap width exactly", report, 25, 10, 240},
      {"slot N on the prize check", prizeCheck, 39, 5140, 0},
      {"wrap and line advance apart", prizeCheck, 40, 25, 240},
      {"halves to even, down", halves, 2, 132, 0},
      {"halves to even, up", halves, 4, 378, 0},
  };
  for (const auto& c : cases) {
    const auto pos = slotPosition(c.g, c.cou);
    ASSERT_TRUE(pos) << c.what;
    EXPECT_EQ(pos->first, c.x) << c.what;
    EXPECT_EQ(pos->second, c.y) << c.what;
  }
  // A wrap width of 0 gives no position even for slot 1, so a caller must test the result before
  // reading it.
  EXPECT_FALSE(slotPosition({135, 240, 0, 43}, 1));
}

// A rule has no thickness, so equal x values make it vertical; other kinds have two real sides and
// count as vertical when taller than wide. The order of the strokes is kept, so callers can index
// the result.
std::vector<Stroke> ofKind(const std::vector<Stroke>& all, Stroke::Kind k, bool vertical) {
  std::vector<Stroke> out;
  for (const Stroke& s : all) {
    const bool isVertical = s.kind == Stroke::Rule ? s.x1 == s.x2 : (s.y2 - s.y1) > (s.x2 - s.x1);
    if (s.kind == k && isVertical == vertical) out.push_back(s);
  }
  return out;
}

// The tolerance absorbs rounding in positions such as 6 + 17 * 15.9, which a double cannot hold
// exactly.
void expectStroke(const Stroke& s, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(s.x1, x1, 1e-9);
  EXPECT_NEAR(s.y1, y1, 1e-9);
  EXPECT_NEAR(s.x2, x2, 1e-9);
  EXPECT_NEAR(s.y2, y2, 1e-9);
}

TEST(RuledLayouts, TaiThreeRateTable) {
  const auto strokes = ruledStrokes(layouts::taiThreeRateTable());
  const auto hRules = ofKind(strokes, Stroke::Rule, false);
  const auto hBars = ofKind(strokes, Stroke::Bar, false);
  ASSERT_EQ(hRules.size(), 20u);
  ASSERT_EQ(hBars.size(), 2u);
  // A bar is 0.5 thick and grows down or right from its place: the top one runs from 12 to 12.5,
  // the right one from 63.8 to 64.3.
  expectStroke(hBars[0], 7, 12, 63.8, 12.5);
  expectStroke(hBars[1], 7, 202, 63.8, 202.5);
  // The rule of a stroke that is both comes first, at the same place.
  expectStroke(strokes[0], 7, 12, 63.8, 12);
  EXPECT_EQ(strokes[1].kind, Stroke::Bar);
  const auto vBars = ofKind(strokes, Stroke::Bar, true);
  const auto vRules = ofKind(strokes, Stroke::Rule, true);
  ASSERT_EQ(vBars.size(), 2u);
  // The outer verticals are bars alone; unlike the top stroke, they bring no rule along.
  ASSERT_EQ(vRules.size(), 1u);
  expectStroke(vBars[0], 7, 12, 7.5, 202);
  expectStroke(vRules[0], 35.4, 12, 35.4, 202);
  expectStroke(vBars[1], 63.8, 12, 64.3, 202);
}

TEST(RuledLayouts, TaiNumberRateTableFrameIsBarsInnerStrokesRules) {
  const auto strokes = ruledStrokes(layouts::taiNumberRateTable());
  const auto vBars = ofKind(strokes, Stroke::Bar, true);
  ASSERT_EQ(vBars.size(), 2u);
  expectStroke(vBars[1], 187, 12, 187.5, 142);
  // Nine inner rules between two frame bars make ten columns.
  EXPECT_EQ(ofKind(strokes, Stroke::Rule, true).size(), 9u);
  EXPECT_EQ(ofKind(strokes, Stroke::Rule, false).size(), 11u);
  expectStroke(ofKind(strokes, Stroke::Bar, false)[1], 7, 142, 187, 142.5);
}

TEST(RuledLayouts, CollectionsTableBarsPairTheColumns) {
  const auto strokes = ruledStrokes(layouts::collectionsTable());
  // Bars and rules stay together in drawing order here, since their alternation is what is
  // checked; ofKind would separate them.
  std::vector<Stroke> vertical;
  std::copy_if(strokes.begin(), strokes.end(), std::back_inserter(vertical),
               [](const Stroke& s) { return s.kind == Stroke::Rule ? s.x1 == s.x2 : (s.y2 - s.y1) > (s.x2 - s.x1); });
  ASSERT_EQ(vertical.size(), 20u);
  EXPECT_EQ(vertical[0].kind, Stroke::Bar);
  EXPECT_EQ(vertical[1].kind, Stroke::Bar);  // x 21.2
  EXPECT_NEAR(vertical[1].x1, 21.2, 1e-9);
  EXPECT_EQ(vertical[2].kind, Stroke::Rule);  // x 35.4
  EXPECT_NEAR(vertical[2].x1, 35.4, 1e-9);
  EXPECT_EQ(vertical[19].kind, Stroke::Bar);
  // The strokes stand 14.2 apart: 21.2 + 18 * 14.2 = 276.8.
  EXPECT_NEAR(vertical[19].x1, 276.8, 1e-9);
  EXPECT_NEAR(vertical[19].y2, 185, 1e-9);
}

TEST(RuledLayouts, WinningNumbersSheetEndsAtItsBoxes) {
  const auto strokes = ruledStrokes(layouts::winningNumbersSheet());
  std::vector<double> boxesTop, rulesX;
  for (const Stroke& s : strokes) {
    if (s.kind == Stroke::Box) {
      EXPECT_NEAR(s.x1, 7, 1e-9);
      EXPECT_NEAR(s.x2, 197, 1e-9);
      EXPECT_NEAR(s.y2 - s.y1, 10, 1e-9);
      boxesTop.push_back(s.y1);
    } else {
      ASSERT_EQ(s.kind, Stroke::Rule);
      EXPECT_NEAR(s.y1, 18, 1e-9);
      EXPECT_NEAR(s.y2, 268, 1e-9);
      rulesX.push_back(s.x1);
    }
  }
  // Boxes 10 high stacked from 18 put the last top at 18 + 24 * 10 = 258 and its foot at 268,
  // where the rules end too.
  ASSERT_EQ(boxesTop.size(), 25u);
  EXPECT_NEAR(boxesTop.back(), 258, 1e-9);
  // The step is 10 except between 107 and 127, where no rule stands at 117.
  const std::vector<double> expected{27, 37, 47, 57, 67, 77, 87, 97, 107, 127, 137, 147, 157, 167, 177, 187, 197};
  ASSERT_EQ(rulesX.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(rulesX[i], expected[i], 1e-9);
}

TEST(RuledLayouts, PageFrames) {
  const auto a = ruledStrokes(layouts::exposureListFrame());
  ASSERT_EQ(a.size(), 4u);
  // Index 1 is the bottom side and index 3 the right one.
  expectStroke(a[1], 7, 270, 187, 270.5);
  expectStroke(a[3], 187, 20, 187.5, 270);
  const auto b = ruledStrokes(layouts::exposurePreviewFrame());
  expectStroke(b[1], 7, 280, 197, 280.5);
  expectStroke(b[3], 197, 20, 197.5, 280);
  const auto n = ruledStrokes(layouts::collectionsTableNarrow());
  EXPECT_NEAR(n.back().x1, 6 + 17 * 15.9, 1e-9);
  EXPECT_NEAR(n.back().y2, 192, 1e-9);
}

// A mark holds the start counted from 0, the length and the italic flag: 05 in "abc 05,def" is {4,
// 2, false}.
struct MarkCase {
  const char* what;
  QString text;
  QStringList labels;  // seven captions
  QStringList taiPairs;
  std::vector<TextMark> marks;
};

// Captions left unset stay "xx". An index in the set must lie from 0 to 6, and index 0 decides
// whether the pairs are looked for.
QStringList labels(std::initializer_list<std::pair<int, const char*>> set) {
  QStringList l(7, QStringLiteral("xx"));
  for (const auto& [i, v] : set) l[i] = QString::fromUtf8(v);
  return l;
}

TEST(RichTextMarks, WinningNumberKeys) {
  // These are six empty strings, just like emptyPairs; they add no marks because the cases using
  // them leave the first caption at "xx".
  const QStringList noPairs(6);
  const QStringList pairs{
      QString(),           QStringLiteral("51"), QStringLiteral("12"), QStringLiteral("23"), QStringLiteral("34"),
      QStringLiteral("45")};
  // Empty pair entries take part as they stand: a blank and a comma.
  const QStringList emptyPairs(6);
  // The character before a key must stand at position 2 or later: in "a 05,bc" the blank is at 1
  // and nothing is found, in "ab 05,c" it is at 2 and the mark starts at 3. The last step looks
  // for a blank followed by a comma and marks three characters from the comma on: in "abc 51,x
  // ,yz" the blank is at 8, giving {9, 3, false}.
  const MarkCase cases[] = {
      {"between a blank and a comma", QStringLiteral("abc 05,def"), labels({{1, "05"}}), noPairs, {{4, 2, false}}},
      {"between two commas", QStringLiteral("abc,05,def"), labels({{1, "05"}}), noPairs, {{4, 2, false}}},
      {"between two blanks", QStringLiteral("abc 05 def"), labels({{1, "05"}}), noPairs, {{4, 2, false}}},
      {"a comma then a blank matches nothing", QStringLiteral("abc,05 def"), labels({{1, "05"}}), noPairs, {}},
      {"twice in a row shares the comma",
       QStringLiteral("abc,05,05,x"),
       labels({{1, "05"}}),
       noPairs,
       {{4, 2, false}, {7, 2, false}}},
      {"a key at position 2 is never found", QStringLiteral("a 05,bc"), labels({{1, "05"}}), noPairs, {}},
      {"a key at position 3 is", QStringLiteral("ab 05,c"), labels({{1, "05"}}), noPairs, {{3, 2, false}}},
      {"the special number is italic", QStringLiteral("abc 33,x"), labels({{6, "33"}}), noPairs, {{4, 2, true}}},
      {"pairs are skipped when the first number is xx", QStringLiteral("abc 51,x ,yz"), labels({{1, "05"}}), pairs, {}},
      {"pairs, then the last step on a blank and a comma",
       QStringLiteral("abc 51,x ,yz"),
       labels({{0, "07"}}),
       pairs,
       {{4, 2, false}, {9, 3, false}}},
      {"empty pairs are keys of a blank and a comma",
       QStringLiteral("abc ,x"),
       labels({{0, "07"}}),
       emptyPairs,
       {{4, 2, false}, {4, 2, false}, {4, 2, false}, {4, 2, false}, {4, 2, false}, {4, 3, false}}},
      {"captions are not trimmed", QStringLiteral("abc 05,x"), labels({{1, " 05"}}), noPairs, {}},
  };
  // Marks are compared in sequence with repeats counted: empty pairs give {4, 2, false} five
  // times, once for each entry after index 0.
  for (const MarkCase& c : cases) EXPECT_EQ(winningNumberMarks(c.text, c.labels, c.taiPairs), c.marks) << c.what;
}

}  // namespace
