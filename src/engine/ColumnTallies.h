#pragma once
#include <cstdint>
#include <optional>

#include "core/Result.h"

namespace tovak::engine {

// ColumnTally (columns or split parts) and ColumnComboTally (the running sum of combinations)
// as one tally or expansion set them. One the call did not set stays empty: the caller's
// earlier value stands.
struct ColumnTallies {
  std::optional<int> ColumnTally;
  std::optional<std::int64_t> ColumnComboTally;
};

// A tally's combinations with the column tallies it set; after a failure, the column
// tallies as far as the reckoning got.
struct ComboTally {
  Result<std::int64_t> combinations;
  ColumnTallies columns;
};

}  // namespace tovak::engine
