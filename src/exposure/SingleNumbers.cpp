/*
 * Builds and orders the per-number totals: the list is refilled in number order, so number n sits
 * at index n - 1 while quantities are added, and a sort then reorders the rows in place until the
 * next refill.
 */
#include "exposure/SingleNumbers.h"

#include <utility>

#include "core/Numbers.h"
#include "exposure/NumberTexts.h"

namespace tovak::exposure {

void PerNumberTotals(const EntryList& exposure, int q, SingleNumberList& list) {
  list.clear();
  for (int n = 1; n <= q; ++n) list.push_back({TwoDigits(n), 0});
  for (const Entry& e : exposure.rows()) {
    const qsizetype len = e.key.size();
    // Two, three or four two-digit numbers with their separators take 5, 8 or 11 characters;
    // "07-15-33" has 8 and is read at 0, 3 and 6.
    if (len != 5 && len != 8 && len != 11) continue;
    for (qsizetype p = 0; p < len; p += 3) {
      const int n = static_cast<int>(NumericValue(e.key.mid(p, 2)));
      if (n < 1 || n > q) continue;
      list[static_cast<size_t>(n - 1)].total += e.quantity;
    }
  }
}

namespace {
// The exchange sort of the list: row j swaps with row i whenever its value is smaller.
template <class Value>
void exchangeSort(SingleNumberList& list, Value value) {
  const size_t n = list.size();
  for (size_t i = 0; i + 1 < n; ++i)
    for (size_t j = i; j < n; ++j)
      if (value(list[j]) < value(list[i])) std::swap(list[i], list[j]);
}
}  // namespace

void SortSingleTotalsByNumber(SingleNumberList& list) {
  exchangeSort(list, [](const SingleTotal& r) { return NumericValue(r.number); });
}

void SortSingleTotalsByQuantity(SingleNumberList& list) {
  exchangeSort(list, [](const SingleTotal& r) { return r.total; });
}

}  // namespace tovak::exposure
