#pragma once
#include <QString>

#include <cstdint>
#include <vector>

#include "masterdata/numberrules/NumberRules.h"

namespace tovak::masterdata {

// When a rule screen paints its rule grid.
enum class RuleGridEvent { Opened, Confirmed, Updated, Deleted };

// One coloured cell: data row (0 = the first rule), the table column it shows, 0xRRGGBB.
struct RuleCellColour {
  int row;
  QString column;
  std::uint32_t rgb;
};

inline constexpr std::uint32_t kRuleGridBack = 0xC0C0FF;  // every row before any paint

// Whether the screen of `kind` paints its grid after `event`.
bool paintsRuleGrid(RuleKind kind, RuleGridEvent event);
// The cells each screen paints; cells not listed keep their colour.
std::vector<RuleCellColour> ruleGridColours(RuleKind kind, const std::vector<RuleRow>& rules);

}  // namespace tovak::masterdata
