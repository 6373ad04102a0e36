/*
 * Keeps two parallel lists, the rows as edited and the rows as read, with the edited ones noted by
 * index. A new party lies outside both and takes precedence in shown and edit; load and dropEdits
 * leave it pending. otherEdits pairs both versions for a store, after which editsStored makes the
 * edited rows the new baseline.
 */
#include "masterdata/CustomerEditing.h"

namespace tovak::masterdata {

void CustomerEditing::load(std::vector<CustomerRecord> rows) {
  rows_ = std::move(rows);
  read_ = rows_;
  edited_.clear();
  current_ = rows_.empty() ? -1 : 0;
}

bool CustomerEditing::pick(int index) {
  if (new_ || index < 0 || index >= static_cast<int>(rows_.size())) return false;
  current_ = index;
  return true;
}

const CustomerRecord* CustomerEditing::shown() const {
  if (new_) return &*new_;
  if (current_ < 0) return nullptr;
  return &rows_[static_cast<size_t>(current_)];
}

bool CustomerEditing::edit(const std::function<void(CustomerRecord&)>& change) {
  if (new_) {
    change(*new_);
    newEdited_ = true;
    return true;
  }
  if (current_ < 0) return false;
  change(rows_[static_cast<size_t>(current_)]);
  edited_.insert(current_);
  return true;
}

std::vector<CustomerChange> CustomerEditing::otherEdits() const {
  std::vector<CustomerChange> out;
  for (int i : edited_)
    if (i != current_) out.push_back({read_[static_cast<size_t>(i)], rows_[static_cast<size_t>(i)]});
  return out;
}

void CustomerEditing::dropEdits() {
  for (int i : edited_) rows_[static_cast<size_t>(i)] = read_[static_cast<size_t>(i)];
  edited_.clear();
}

void CustomerEditing::editsStored() {
  for (int i : edited_) {
    CustomerRecord& r = rows_[static_cast<size_t>(i)];
    // A typed empty password clears the flag, and no typed password leaves it as it was.
    if (r.typedPassword) r.hasPassword = !r.typedPassword->isEmpty();
    r.typedPassword.reset();
    read_[static_cast<size_t>(i)] = r;
  }
  edited_.clear();
}

}  // namespace tovak::masterdata
