/*
 * Checks which cells of each rule grid are coloured and after which screen events the colouring is
 * applied. ruleGridColours turns a kind and its rows into a list of row, column and colour
 * entries, and paintsRuleGrid says whether an event triggers painting for a kind. Both depend on
 * the kind, so each test runs a table with one case for each of the four kinds.
 */
#include <gtest/gtest.h>

#include <map>

#include "masterdata/numberrules/RuleGridColours.h"

namespace tovak::masterdata {
namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// column -> colour of data row 0
std::map<QString, std::uint32_t> paintOfFirstRow(RuleKind kind, const RuleRow& row) {
  // A later entry for the same column overwrites an earlier one, so the map holds the colour that
  // would be left on the cell.
  std::map<QString, std::uint32_t> out;
  // The row is passed twice and only the first is collected; EveryRowIsPainted looks at the
  // second.
  for (const RuleCellColour& c : ruleGridColours(kind, {row, row}))
    if (c.row == 0) out[c.column] = c.colour;
  return out;
}

// &HBBGGRR of RGB(255,255,0), RGB(0,255,0) and RGB(192,192,255).
constexpr std::uint32_t Yellow = 0x00FFFF, Green = 0x00FF00, LightBlue = 0xFFC0C0;

// Filled amounts turn green. Blank ones are left out for reductions, as with 三星, but turn light
// blue for special and car rises. A combo paints 漲價4 yellow even when it is blank.
TEST(RuleGridColours, EachScreenPaintsItsColumns) {
  struct Case {
    RuleKind kind;
    RuleRow row;
    std::map<QString, std::uint32_t> expected;
  } cases[] = {
      {RuleKind::Reduction,
       {{u("二星"), u("52")}, {u("三星"), u("")}, {u("四星"), u("6000")}, {u("號碼"), u("03")}},
       {{u("二碰"), Yellow},
        {u("三碰"), Yellow},
        {u("四碰"), Yellow},
        {u("號碼"), Yellow},
        {u("二星"), Green},
        {u("四星"), Green}}},
      {RuleKind::ComboRise,
       {{u("漲價2"), u("5")}, {u("漲價3"), u("")}, {u("漲價4"), u("")}},
       {{u("漲價4"), Yellow}, {u("漲價2"), Green}}},
      {RuleKind::SpecialRise,
       {{u("漲價"), u("3")}, {u("固定價"), u("")}},
       {{u("號碼"), Yellow}, {u("漲價"), Green}, {u("固定價"), LightBlue}}},
      {RuleKind::CarRise,
       {{u("漲價"), u("")}, {u("固定價"), u("1.2")}},
       {{u("號碼"), Yellow}, {u("漲價"), LightBlue}, {u("固定價"), Green}}},
  };
  for (const Case& c : cases) EXPECT_EQ(paintOfFirstRow(c.kind, c.row), c.expected) << int(c.kind);
}

TEST(RuleGridColours, EveryRowIsPainted) {
  const RuleRow row{{u("漲價2"), u("5")}};
  int rows[2] = {0, 0};
  // Counts the entries for each row. With only 漲價2 filled that is two: its own green and the fixed
  // yellow of 漲價4.
  for (const RuleCellColour& c : ruleGridColours(RuleKind::ComboRise, {row, row})) ++rows[c.row];
  EXPECT_EQ(rows[0], 2);
  EXPECT_EQ(rows[1], 2);
}

// No two events have the same pattern across the kinds. Only reductions paint on opening and
// confirming, and they are the one kind that does not paint on an update; only combos do not paint
// on a deletion.
TEST(RuleGridColours, WhenEachScreenPaints) {
  using E = RuleGridEvent;
  struct Case {
    RuleKind kind;
    bool opened, confirmed, updated, deleted;
  } cases[] = {
      {RuleKind::Reduction, true, true, false, true},
      {RuleKind::ComboRise, false, false, true, false},
      {RuleKind::SpecialRise, false, false, true, true},
      {RuleKind::CarRise, false, false, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paintsRuleGrid(c.kind, E::Opened), c.opened) << int(c.kind);
    EXPECT_EQ(paintsRuleGrid(c.kind, E::Confirmed), c.confirmed) << int(c.kind);
    EXPECT_EQ(paintsRuleGrid(c.kind, E::Updated), c.updated) << int(c.kind);
    EXPECT_EQ(paintsRuleGrid(c.kind, E::Deleted), c.deleted) << int(c.kind);
  }
}

}  // namespace
}  // namespace tovak::masterdata
