/*
 * Keeps two parallel vectors, the rows as edited and the same rows as last read or stored, plus
 * the set of indexes whose edits are unwritten. A store takes its changes from pending, and once
 * it has succeeded the matching method makes the edited rows the new baseline.
 */
#include "masterdata/numberrules/RuleEdits.h"

namespace tovak::masterdata {

void RuleEdits::load(std::vector<RuleRow> rows) {
  rows_ = std::move(rows);
  read_ = rows_;
  edited_.clear();
  adding_ = false;
}

int RuleEdits::startNew(RuleRow row) {
  // A second start while one is open returns the row already being entered and drops the row
  // passed in.
  if (adding_) return count() - 1;
  rows_.push_back(std::move(row));
  read_.push_back(rows_.back());
  adding_ = true;
  return count() - 1;
}

void RuleEdits::dropNew() {
  if (!adding_) return;
  rows_.pop_back();
  read_.pop_back();
  adding_ = false;
}

void RuleEdits::set(int index, const QString& column, const QVariant& value) {
  if (index < 0 || index >= count()) return;
  rows_[static_cast<size_t>(index)][column] = value;
  markEdited(index);
}

void RuleEdits::markEdited(int index) {
  if (index < 0 || index >= count()) return;
  if (adding_ && index == count() - 1) return;  // the new rule is written by 確定
  edited_.insert(index);
}

std::vector<RuleChange> RuleEdits::pending(int except) const {
  std::vector<RuleChange> out;
  for (int i : edited_)
    if (i != except) out.push_back({read_[static_cast<size_t>(i)], rows_[static_cast<size_t>(i)]});
  return out;
}

void RuleEdits::pendingStored() {
  for (int i : edited_) read_[static_cast<size_t>(i)] = rows_[static_cast<size_t>(i)];
  edited_.clear();
}

void RuleEdits::newStored(RuleRow asStored) {
  if (!adding_) return;
  rows_.back() = std::move(asStored);
  read_.back() = rows_.back();
  adding_ = false;
  pendingStored();
}

void RuleEdits::removed(int index) {
  if (index >= 0 && index < count()) {
    rows_.erase(rows_.begin() + index);
    read_.erase(read_.begin() + index);
    // Without this erase the shift below would keep the index, and the row that moves into the gap
    // would count as edited. Removing 2 from {2, 5} leaves {4}.
    edited_.erase(index);
    // The indexes after the removed row move up by one.
    std::set<int> moved;
    for (int i : edited_) moved.insert(i > index ? i - 1 : i);
    edited_ = moved;
  }
  pendingStored();
}

}  // namespace tovak::masterdata
