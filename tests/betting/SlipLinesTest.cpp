// Bet page lines, subtotals and rule markers, without a database.
#include <gtest/gtest.h>

#include "betting/SlipMarkers.h"
#include "betting/SlipPage.h"

namespace tovak::betting {
namespace {

// The two formats differ where a stake has decimals: for an upper row 1250.25 gives the text 1250
// with Whole and 1250.25 with Wide.
const AmountFormats Whole = AmountFormats::forProfile(false);
const AmountFormats Wide = AmountFormats::forProfile(true);

// Four numbers make 6 pairs and 4 triples, so the units are 10 × 6 = 60 for two stars and 5 × 4 =
// 20 for three.
StoredBet workedRow() {
  StoredBet b;
  b.serial = QStringLiteral("240115100012D");
  b.kindWord = QStringLiteral("連碰");
  b.text = QStringLiteral("01,02,03,04");
  b.riseNote = QStringLiteral("03漲 5");
  b.amounts[stored::TwoStar] = 10;
  b.combos[stored::TwoStar] = 60;
  b.amounts[stored::ThreeStar] = 5;
  b.combos[stored::ThreeStar] = 20;
  b.stake = 2450;
  b.otherName = QStringLiteral("甲組");
  b.otherPage = QStringLiteral("3");
  return b;
}

TEST(SlipLine, WorkedLineOfAPageLoad) {
  const SlipLine l = slipLine(workedRow(), SlipSource::PageLoad, Whole);
  // The last cell is the stake with thousands separators. The rise note itself, 03漲 5, is not
  // shown for this kind, just the fixed mark behind the numbers.
  const std::array<QString, SlipColumnCount> expected{
      "", "240115100012D", "連碰", "甲組", "3", "01,02,03,04(碰 漲 )", "10(60)", "5(20)", "", "", "2,450"};
  EXPECT_EQ(l.cells, expected);
  SubtotalBoxes boxes = emptySubtotals();
  addToSubtotals(boxes, l.combos);
  EXPECT_EQ(boxes[0], "60");
  EXPECT_EQ(boxes[1], "20");
  EXPECT_EQ(boxes[2], "0");
  // The last box is the total over the kinds: 60 + 20.
  EXPECT_EQ(boxes[10], "80");
}

TEST(SlipLine, NotesAndKindCellsBySource) {
  struct Case {
    const char* what;
    SlipSource source;
    bool mutual;
    const char* carNote;
    const char* kind;
    const char* riseNote;
    const char* dataCell;
  };
  // The mutual mark follows the numbers directly on a page load but after a blank in both appends,
  // so text compared or searched later depends on its source. With several notes the mutual mark
  // comes before the reduction mark.
  const Case cases[] = {
      {"page load: mutual without blank", SlipSource::PageLoad, true, "降 倍", "連碰", "", "01,02(互 碰 )(降 倍 )"},
      {"customer append: mutual with blank", SlipSource::CustomerAppend, true, "降 倍", "連碰", "",
       "01,02 (互 碰 )(降 倍 )"},
      {"upper append as the customer's", SlipSource::UpperAppend, true, "", "柱碰", "", "01,02 (互 碰 )"},
      {"特號 shows its note", SlipSource::PageLoad, false, "", "特號", "05漲 3", "01,02(05漲 3 )"},
      {"other kinds show the rise mark", SlipSource::PageLoad, false, "", "連柱碰", "05漲 3", "01,02(碰 漲 )"},
  };
  for (const Case& c : cases) {
    StoredBet b;
    b.text = QStringLiteral("01,02");
    b.mutual = c.mutual;
    b.carNote = QString::fromUtf8(c.carNote);
    b.kindWord = QString::fromUtf8(c.kind);
    b.riseNote = QString::fromUtf8(c.riseNote);
    EXPECT_EQ(slipLine(b, c.source, Whole).cells[SlipDataColumn], QString::fromUtf8(c.dataCell)) << c.what;
  }

  // A later kind of a column writes over an earlier one; a kind without units shows nothing
  // but still counts in the subtotals.
  StoredBet b;
  // Both lists are indexed by kind. Kind 5 writes column 6 last, so 5(50) replaces the 2(20) of
  // kind 0. Kind 1 has 7 units but no amount, which leaves column 7 blank. The total still takes
  // all of them: 20 + 7 + 30 + 40 + 50 + 6 = 153.
  b.amounts = {2, 0, 0, 3, 4, 5, 0, 0, 0, 6};
  b.combos = {20, 7, 0, 30, 40, 50, 0, 0, 0, 6};
  const SlipLine l = slipLine(b, SlipSource::PageLoad, Whole);
  EXPECT_EQ(l.cells[6], "5(50)");
  EXPECT_EQ(l.cells[7], "");
  EXPECT_EQ(l.cells[9], "6(6)");
  SubtotalBoxes boxes = emptySubtotals();
  addToSubtotals(boxes, l.combos);
  EXPECT_EQ(boxes[1], "7");
  EXPECT_EQ(boxes[10], "153");
  KindValues running{};
  // Running totals skip a kind without an amount: three stars stay at 0 here, while the subtotal
  // box above reads 7.
  addToRunningTotals(running, l);
  EXPECT_EQ(running[stored::ThreeStar], 0);
  EXPECT_EQ(running[stored::FullCar], 30);
}

TEST(SlipLine, SubtotalsRoundAtEveryAddition) {
  SubtotalBoxes boxes = emptySubtotals();
  KindValues third{};
  // Each sum is rounded to three places and stored as text before the next addition: 0.333 +
  // 0.3333 = 0.6663 gives 0.666, and the fourth step gives 1.332. Rounding once at the end would
  // give 1.333.
  third[0] = 0.3333;
  QStringList seen;
  for (int i = 0; i < 4; ++i) {
    addToSubtotals(boxes, third);
    seen << boxes[0];
  }
  EXPECT_EQ(seen, (QStringList{"0.333", "0.666", "0.999", "1.332"}));
  boxes[4] = QStringLiteral("12.3456");
  KindValues one{};
  one[4] = 1;
  addToSubtotals(boxes, one);
  EXPECT_EQ(boxes[4], "13.346");
}

TEST(SlipLine, StakeTextBySourceAndProfile) {
  struct Case {
    SlipSource source;
    const AmountFormats* formats;
    double stake;
    const char* text;
    const char* shown;
  };
  // stakeText and the shown cell are rounded separately: 12.3456 is 12.346 as text, to three
  // places, but 12.35 in the cell, to two. Trailing zeros stay in the text, 2450.50, and drop out
  // of the cell, 2,450.5.
  const Case cases[] = {
      {SlipSource::PageLoad, &Whole, 2450, "2450", "2,450"},
      {SlipSource::PageLoad, &Wide, 2450.5, "2450.50", "2,450.5"},
      {SlipSource::UpperAppend, &Whole, 1250.25, "1250", "1,250"},
      {SlipSource::UpperAppend, &Wide, 1250.25, "1250.25", "1,250.25"},
      {SlipSource::CustomerAppend, &Wide, 12.3456, "12.346", "12.35"},
      // A just-posted row keeps its 3 places in the column's "#,###.##" in both profiles.
      {SlipSource::CustomerAppend, &Whole, 1234567.5, "1234567.5", "1,234,567.5"},
      {SlipSource::CustomerAppend, &Whole, 27.75, "27.75", "27.75"},
  };
  for (const Case& c : cases) {
    StoredBet b;
    b.stake = c.stake;
    const SlipLine l = slipLine(b, c.source, *c.formats);
    EXPECT_EQ(l.stakeText, QString::fromUtf8(c.text)) << c.stake;
    EXPECT_EQ(l.cells[SlipStakeColumn], QString::fromUtf8(c.shown)) << c.stake;
  }
}

// Adds up the calls of one sort, box or other, over the given drawings; the comparison counts as 1
// when it holds.
int countCalls(const std::vector<CellDrawing>& drawings, bool box) {
  int n = 0;
  for (const CellDrawing& d : drawings)
    for (const DrawCall& c : drawingCalls(d)) n += c.box == box;
  return n;
}

TEST(SlipMarkers, WorkedExampleOfThePageLoad) {
  SlipRuleLists rules;
  // An item boxes a number only where the cell contains it, so 33 draws nothing. A list ending in
  // 其餘 gives its items another colour than a plain list.
  rules.comboRises = {QStringLiteral("12,30"), QStringLiteral("05,33,其餘")};
  const std::vector<SlipCell> lines{{"全車", "01,02"}, {"連碰", "05,12,17,30(碰 漲 )"}};
  const auto drawings = DrawSlipRuleMarkers(lines, rules);
  ASSERT_EQ(drawings.size(), 1u);
  EXPECT_EQ(drawings[0].line, 1);
  std::vector<std::tuple<QString, int, BgrColour>> boxes;
  for (const DrawCall& c : drawingCalls(drawings[0]))
    if (c.box) boxes.emplace_back(c.txt, c.cou, c.colour);
  // Boxes come in the order of the rules, not of the cell, so 05 is last. The second value is the
  // position in the text counted from 1: 05 stands at 1, 12 at 4, 30 at 10.
  const std::vector<std::tuple<QString, int, BgrColour>> expected{
      {"12", 4, 0xFFC0C0}, {"30", 10, 0xFFC0C0}, {"05", 1, 0xFFFF00}};
  EXPECT_EQ(boxes, expected);
  EXPECT_EQ(countCalls(drawings, false), 68);
}

TEST(SlipMarkers, PassesChosenByKindAndNote) {
  SlipRuleLists rules;
  rules.reductions = {QStringLiteral("05,其餘")};
  rules.specialRises = {QStringLiteral("15")};
  rules.comboRises = {QStringLiteral("12")};
  struct Case {
    const char* kind;
    const char* text;
    std::vector<BgrColour> colours;  // of the marks of the cell's last drawing; none: no picture
  };
  // The kind and the note in the text together decide which list is used. 全車 and 天連碰 get no
  // picture even with a note, and 連碰 without a note gets none although 05 is listed.
  const Case cases[] = {
      {"連碰", "05,12(降 倍 )", {0x8080FF}},
      {"柱碰", "05X12(降 倍 )(碰 漲 )", {0xFFC0C0}},  // the rise pass draws last
      {"特號", "01,02(15漲 3 )", {0xFFC0C0}},         // found inside the note
      {"全車", "05,12(降 倍 )(碰 漲 )", {}},
      {"天連碰", "05,12(互 碰 )", {}},
      {"連碰", "05,12", {}},
  };
  for (const Case& c : cases) {
    const auto d = DrawSlipRuleMarkers({{QString::fromUtf8(c.kind), QString::fromUtf8(c.text)}}, rules);
    std::vector<BgrColour> colours;
    if (!d.empty())
      for (const RuleMark& m : d.back().marks) colours.push_back(m.colour);
    EXPECT_EQ(colours, c.colours) << c.kind << " " << c.text;
  }
  // Without 碰漲 items the reduction boxes stay; ",其餘" alone and a "+" item box nothing.
  rules.comboRises = {QStringLiteral(",其餘")};
  // The list splits at commas into 05+12 and 17. The first matches nothing as a whole, although
  // both numbers are in the cell, so the one box is 17 at position 7.
  rules.reductions = {QStringLiteral("05+12,17")};
  const auto d = DrawSlipRuleMarkers({{QStringLiteral("連碰"), QStringLiteral("05,12,17(降 倍 )(碰 漲 )")}}, rules);
  ASSERT_EQ(d.size(), 1u);
  std::vector<std::pair<QString, int>> boxes;
  for (const DrawCall& call : drawingCalls(d[0]))
    if (call.box) boxes.emplace_back(call.txt, call.cou);
  EXPECT_EQ(boxes, (std::vector<std::pair<QString, int>>{{"17", 7}}));
}

TEST(SlipMarkers, CustomerAppendMarksItsNewLine) {
  SlipRuleLists rules;
  rules.comboRises = {QStringLiteral("05,其餘")};
  // Both lines would match the rule, but only the last one, the row just appended, is marked. Its
  // note arrives as (碰漲) and is rewritten in place to the spaced form of the page load.
  std::vector<SlipCell> lines{{"連碰", "05,12(碰 漲 )"}, {"連碰", "05,12(碰漲)"}};
  const auto d = markCustomerSlipRow(lines, rules);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].line, 1);
  EXPECT_EQ(d[0].marks[0].colour, MarkLightRed);  // not the page load's cyan
  EXPECT_EQ(lines[1].text, "05,12(碰 漲 )");
  // The line now has the spaced mark, yet without rules there is nothing to draw.
  EXPECT_TRUE(markCustomerSlipRow(lines, SlipRuleLists{}).empty());
}

TEST(SlipMarkers, UpperAppendFollowsThePartyFlags) {
  SlipRuleLists rules;
  rules.reductions = {QStringLiteral("05")};
  rules.comboRises = {QStringLiteral("12")};
  rules.specialRises = {QStringLiteral("15")};
  const std::vector<SlipCell> page{
      {"連碰", "05,12"}, {"連柱碰", "12-05"}, {"特號", "15(15漲 3 )"}, {"連碰", "05,12(降倍)"}};
  struct Case {
    bool reductions, carRises;
    std::vector<int> lines;  // lines drawn, in order
    bool refit;
  };
  const Case cases[] = {
      {false, false, {2}, false},
      {true, false, {3, 2}, true},
      {false, true, {0, 3, 2}, false},
      {true, true, {3, 0, 3, 2}, true},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, because marking may rewrite the text of a line.
    auto lines = page;
    const UpperMarking m = markUpperSlipRow(lines, rules, c.reductions, c.carRises);
    std::vector<int> drawn;
    for (const CellDrawing& d : m.drawings) drawn.push_back(d.line);
    EXPECT_EQ(drawn, c.lines) << c.reductions << c.carRises;
    EXPECT_EQ(m.refitRows, c.refit);
    // The note gets its spaced form in the reduction pass alone, the same condition that asks for
    // the rows to be refitted.
    EXPECT_EQ(lines[3].text, c.reductions ? "05,12(降 倍 )" : "05,12(降倍)");
  }
}

}  // namespace
}  // namespace tovak::betting
