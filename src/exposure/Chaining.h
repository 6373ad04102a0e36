#pragma once
#include <functional>

#include "core/Result.h"
#include "exposure/EntryList.h"

namespace tovak::exposure {

struct ChainOutcome {
  bool stopped = false;  // a pass found the stop request; the cut total was not recomputed
  double cutTotal = 0;   // the pairs the cut list stands for, each at its quantity
};

// "組合(&5)": greedily merges cut pairs that cover every pair of a larger set of numbers into
// one chained entry. pass runs before every pass (pending events, progress); it returns
// false when the run is to stop. An empty cut list is refused with the warning.
Result<ChainOutcome> ChainCutPairs(EntryList& cut, int q, const std::function<bool(qsizetype entries)>& pass = {});

// Sum over the list of p(p-1)/2 times the quantity, p the numbers of the key.
double CutTotal(const EntryList& cut);

}  // namespace tovak::exposure
