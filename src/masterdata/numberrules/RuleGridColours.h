#pragma once
#include <QString>

#include <cstdint>
#include <vector>

#include "masterdata/numberrules/NumberRules.h"

namespace tovak::masterdata {

// When a rule screen paints its rule grid.
enum class RuleGridEvent { Opened, Confirmed, Updated, Deleted };

// One coloured cell: data row (0 = the first rule), the table column it shows, &HBBGGRR.
struct RuleCellColour {
  int row;
  QString column;
  std::uint32_t colour;
};

inline constexpr std::uint32_t kRuleGridBack = 0xFFC0C0;  // RGB(192,192,255): every row before any paint

// Whether the screen of `kind` paints its grid after `event`.
bool paintsRuleGrid(RuleKind kind, RuleGridEvent event);
// The cells each screen paints; cells not listed keep their colour.
std::vector<RuleCellColour> ruleGridColours(RuleKind kind, const std::vector<RuleRow>& rules);

}  // namespace tovak::masterdata
