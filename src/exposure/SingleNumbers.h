#pragma once
#include <QString>

#include <vector>

#include "exposure/EntryList.h"

namespace tovak::exposure {

// A row of the single-number list: the number as two digits and its total.
struct SingleTotal {
  QString number;
  double total = 0;
};
using SingleNumberList = std::vector<SingleTotal>;

// "統計": the list is refilled with the numbers 1 to q, each totalling the quantities of
// every pair, triple or quadruple of the exposure list that holds it. Other keys, and
// numbers outside 1 to q, take no part.
void PerNumberTotals(const EntryList& exposure, int q, SingleNumberList& list);

// Header clicks of the single-number list: ascending only, by number or by quantity.
void SortSingleTotalsByNumber(SingleNumberList& list);
void SortSingleTotalsByQuantity(SingleNumberList& list);

}  // namespace tovak::exposure
