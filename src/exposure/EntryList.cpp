/*
 * Keeps the rows of keys and quantities, with an index from key to row that is filled only when
 * find needs it. indexed_ tells how many leading rows the index covers; append leaves it behind,
 * and the next find catches up.
 */
#include "exposure/EntryList.h"

#include <algorithm>

#include "core/Numbers.h"

namespace tovak::exposure {

void EntryList::dropIndex() {
  index_.clear();
  indexed_ = 0;
}

qsizetype EntryList::find(const QString& key) const {
  // The first row with a key wins; later duplicates are passed over.
  for (; indexed_ < size(); ++indexed_)
    if (!index_.contains(at(indexed_).key)) index_.insert(at(indexed_).key, indexed_);
  const auto it = index_.constFind(key);
  return it == index_.cend() ? -1 : it.value();
}

void EntryList::append(const QString& key, double quantity) { rows_.push_back({key, quantity, false}); }

void EntryList::removeAt(qsizetype i) {
  ++revision_;
  // Removing the last row moves no other, so the index survives, and its entry goes only if it
  // points at this row and not at an earlier duplicate. Removing an indexed row elsewhere shifts
  // those after it, so the index is dropped.
  if (i == size() - 1 && indexed_ == size()) {
    const auto it = index_.find(at(i).key);
    if (it != index_.end() && it.value() == i) index_.erase(it);
    --indexed_;
  } else if (i < indexed_) {
    dropIndex();
  }
  rows_.erase(rows_.begin() + i);
}

void EntryList::clear() {
  rows_.clear();
  dropIndex();
  ++revision_;
}

void EntryList::SortListByHeader(int column) {
  // The direction flips on every call, whichever column is chosen.
  ascending_ = !ascending_;
  ++revision_;
  const bool up = ascending_;
  if (column == 1) {
    std::stable_sort(rows_.begin(), rows_.end(),
                     [up](const Entry& a, const Entry& b) { return up ? a.key < b.key : b.key < a.key; });
  } else {
    std::stable_sort(rows_.begin(), rows_.end(), [up](const Entry& a, const Entry& b) {
      return up ? a.quantity < b.quantity : b.quantity < a.quantity;
    });
  }
  // Rounding follows the sort, so the order comes from the unrounded quantities.
  for (Entry& e : rows_) e.quantity = Round(e.quantity, 3);
  dropIndex();
}

}  // namespace tovak::exposure
