#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "betting/EntryRules.h"

namespace tovak::betting {

// Colours as the platform's &HBBGGRR numbers.
using BgrColour = std::uint32_t;
inline constexpr BgrColour MarkLightBlue = 0xFFC0C0;  // RGB(192, 192, 255): a rule's listed numbers
inline constexpr BgrColour MarkLightRed = 0x8080FF;   // RGB(255, 128, 128): a ",其餘" rule's
inline constexpr BgrColour MarkCyan = 0xFFFF00;       // RGB(0, 255, 255): a ",其餘" 碰漲 rule's on a page load

// A number looked for in a bet page's data cell and the colour of its box.
struct RuleMark {
  QString number;
  BgrColour colour;
};

// One data cell drawn afresh: the canvas cleared, then for each mark a box at the mark's
// first occurrence in the text (when there is one) and the whole text again on top.
struct CellDrawing {
  int line;  // 0-based bet line of the page (grid row line + 1)
  QString text;
  std::vector<RuleMark> marks;
};

// The drawing calls a cell drawing makes, in order: a box (DRBOX) or one character (DRTEXT)
// at a 1-based slot.
struct DrawCall {
  bool box;
  QString txt;
  int cou;
  BgrColour colour;
};
std::vector<DrawCall> drawingCalls(const CellDrawing& d);

// The 號碼 of each rule row of the day, per table, in the order the rows were read.
struct SlipRuleLists {
  QStringList reductions;    // 降倍
  QStringList specialRises;  // 特別號漲
  QStringList comboRises;    // 碰漲
};
SlipRuleLists slipRuleLists(const EntryRules& rules);

// The items of rule lists in order: a list holding "其餘" loses its last three characters
// (",其餘") and colours its items othersColour; the rest is split at "," unchanged.
std::vector<RuleMark> ruleMarks(const QStringList& lists, BgrColour othersColour);

// The kind word and data cell of one bet line as the grid holds them.
struct SlipCell {
  QString kind;
  QString text;
};

// After a page load: the reduction, special-number rise and combination rise passes over
// every line, in that order; a later pass's drawing of a line replaces an earlier one.
std::vector<CellDrawing> DrawSlipRuleMarkers(const std::vector<SlipCell>& lines, const SlipRuleLists& rules);

// After a customer bet was appended (the last line): its own three passes. The 碰漲 pass
// writes "碰 漲 )" for "碰漲)" into the line's text.
std::vector<CellDrawing> markCustomerSlipRow(std::vector<SlipCell>& lines, const SlipRuleLists& rules);

// After an upper bet was appended (the last line), gated by the party's 降倍 and 車漲 flags:
// the reduction pass on the new line (writing "降 倍 )" for "降倍)"), then the combination
// rise pass and the special-number rise pass over every line.
struct UpperMarking {
  std::vector<CellDrawing> drawings;
  bool refitRows = false;  // the reduction gate held: rows wrap and fit their contents
};
UpperMarking markUpperSlipRow(std::vector<SlipCell>& lines, const SlipRuleLists& rules, bool partyReductions,
                              bool partyCarRises);

}  // namespace tovak::betting
