#pragma once
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "masterdata/Customers.h"

namespace tovak::masterdata {

// What the customer screen holds between stores: the listed parties, the one shown, the
// edits not yet stored and a new party being entered. The screen only shows it.
class CustomerEditing {
 public:
  // A fresh list: every edit is dropped, the first party is current.
  void load(std::vector<CustomerRecord> rows);
  const std::vector<CustomerRecord>& rows() const { return rows_; }
  int currentIndex() const { return current_; }
  // Makes a listed party current; refused while a new party is being entered.
  bool pick(int index);
  // The party the panel shows: the new one while it is entered, else the current one.
  const CustomerRecord* shown() const;
  // Applies a change to the party shown; a listed party is then marked edited.
  bool edit(const std::function<void(CustomerRecord&)>& change);
  bool hasEdits() const { return !edited_.empty(); }
  bool isEdited(int index) const { return edited_.count(index) > 0; }
  // The edited parties other than the current one, in list order, each with its row as read.
  std::vector<CustomerChange> otherEdits() const;
  // The party at index as it was read (or last stored).
  const CustomerRecord& asRead(int index) const { return read_[static_cast<size_t>(index)]; }
  // The operator agreed to drop the edits: every edited party is back as read.
  void dropEdits();
  // After a store of every edit: nothing is pending, a typed password became the stored one.
  void editsStored();

  void startNew(CustomerRecord r) {
    new_ = std::move(r);
    newEdited_ = false;
  }
  void dropNew() { new_.reset(); }
  bool newPending() const { return new_.has_value(); }
  // A new party is being entered and something was typed into it.
  bool newEdited() const { return new_ && newEdited_; }

 private:
  std::vector<CustomerRecord> rows_;
  std::vector<CustomerRecord> read_;  // rows_ as read, to store only what was changed
  int current_ = -1;
  std::set<int> edited_;
  std::optional<CustomerRecord> new_;
  bool newEdited_ = false;
};

}  // namespace tovak::masterdata
