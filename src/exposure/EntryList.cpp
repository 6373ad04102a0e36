#include "exposure/EntryList.h"

#include <algorithm>

#include "core/Numbers.h"

namespace tovak::exposure {

void EntryList::rebuildIndex() const {
  index_.clear();
  index_.reserve(size());
  for (qsizetype i = size() - 1; i >= 0; --i) index_.insert(at(i).key, i);
  indexValid_ = true;
}

qsizetype EntryList::find(const QString& key) const {
  if (!indexValid_) rebuildIndex();
  const auto it = index_.constFind(key);
  return it == index_.cend() ? -1 : it.value();
}

void EntryList::append(const QString& key, double quantity) {
  rows_.push_back({key, quantity, false});
  if (indexValid_ && !index_.contains(key)) index_.insert(key, size() - 1);
}

void EntryList::removeAt(qsizetype i) {
  const bool last = i == size() - 1;
  if (last && indexValid_) {
    const auto it = index_.find(at(i).key);
    if (it != index_.end() && it.value() == i) index_.erase(it);
  } else {
    indexValid_ = false;
  }
  rows_.erase(rows_.begin() + i);
}

void EntryList::clear() {
  rows_.clear();
  index_.clear();
  indexValid_ = true;
}

void EntryList::SortListByHeader(int column) {
  ascending_ = !ascending_;
  const bool up = ascending_;
  if (column == 1) {
    std::stable_sort(rows_.begin(), rows_.end(), [up](const Entry& a, const Entry& b) {
      return up ? a.key < b.key : b.key < a.key;
    });
  } else {
    std::stable_sort(rows_.begin(), rows_.end(), [up](const Entry& a, const Entry& b) {
      return up ? a.quantity < b.quantity : b.quantity < a.quantity;
    });
  }
  for (Entry& e : rows_) e.quantity = Round(e.quantity, 3);
  indexValid_ = false;
}

}  // namespace tovak::exposure
