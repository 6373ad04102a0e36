/*
 * Works out which cells of a rule grid get which colour, as data the screen can apply.
 * paintsRuleGrid tells whether an event calls for painting, and ruleGridColours then walks the
 * rules with the column lists paintOf gives for the table.
 */
#include "masterdata/numberrules/RuleGridColours.h"

namespace tovak::masterdata {

namespace {
// The low byte is red and the high one blue, so red plus green gives 0x00FFFF.
constexpr std::uint32_t kYellow = 0x00FFFF;  // RGB(255,255,0)
constexpr std::uint32_t kGreen = 0x00FF00;   // RGB(0,255,0)

QString s(const char* text) { return QString::fromUtf8(text); }

struct Paint {
  std::vector<const char*> yellow;      // always
  std::vector<const char*> greenIfSet;  // when the cell holds something
  bool blueIfEmpty;                     // the others of greenIfSet
};

Paint paintOf(RuleKind kind) {
  switch (kind) {
    case RuleKind::Reduction:
      return {{"二碰", "三碰", "四碰", "號碼"}, {"二星", "三星", "四星"}, false};
    // The grid's seventh column on this screen is 漲價4.
    case RuleKind::ComboRise:
      return {{"漲價4"}, {"漲價2", "漲價3"}, false};
    case RuleKind::SpecialRise:
    case RuleKind::CarRise:
      return {{"號碼"}, {"漲價", "固定價"}, true};
  }
  return {};
}
}  // namespace

bool paintsRuleGrid(RuleKind kind, RuleGridEvent event) {
  switch (kind) {
    case RuleKind::Reduction:
      // 降倍 paints after opening, 確定 and 刪除, the reverse of 碰漲, which paints after 更新 alone.
      return event != RuleGridEvent::Updated;
    case RuleKind::ComboRise:
      return event == RuleGridEvent::Updated;
    case RuleKind::SpecialRise:
    case RuleKind::CarRise:
      return event == RuleGridEvent::Updated || event == RuleGridEvent::Deleted;
  }
  return false;
}

std::vector<RuleCellColour> ruleGridColours(RuleKind kind, const std::vector<RuleRow>& rules) {
  const Paint paint = paintOf(kind);
  std::vector<RuleCellColour> out;
  for (int r = 0; r < static_cast<int>(rules.size()); ++r) {
    const RuleRow& row = rules[static_cast<size_t>(r)];
    for (const char* c : paint.yellow) out.push_back({r, s(c), kYellow});
    for (const char* c : paint.greenIfSet) {
      // A missing column and a null value both read as empty text here, while a stored "0" counts
      // as set and turns green.
      const bool set = !row.value(s(c)).toString().isEmpty();
      if (set)
        out.push_back({r, s(c), kGreen});
      else if (paint.blueIfEmpty)
        out.push_back({r, s(c), kRuleGridBack});
    }
  }
  return out;
}

}  // namespace tovak::masterdata
