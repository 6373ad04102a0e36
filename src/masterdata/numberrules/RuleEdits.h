#pragma once
#include <QString>
#include <QVariant>

#include <set>
#include <vector>

#include "masterdata/numberrules/NumberRules.h"

namespace tovak::masterdata {

// The rules a rule screen shows, the edits of stored rules not yet written, and a new rule
// being entered (always the last row). Every store takes the pending edits along, so no
// edit shown is lost without a word.
class RuleEdits {
 public:
  // A fresh list: nothing pending.
  void load(std::vector<RuleRow> rows);
  const std::vector<RuleRow>& rows() const { return rows_; }
  int count() const { return static_cast<int>(rows_.size()); }
  const RuleRow& row(int index) const { return rows_.at(static_cast<size_t>(index)); }

  // 新增 appends the new rule and gives its index; 取消 takes it away.
  int startNew(RuleRow row);
  void dropNew();
  bool adding() const { return adding_; }
  RuleRow& newRule() { return rows_.back(); }

  // A column as typed; a stored rule is then pending for the next store.
  void set(int index, const QString& column, const QVariant& value);
  // A stored rule whose columns were changed in place and must be written.
  void markEdited(int index);
  bool isEdited(int index) const { return edited_.count(index) > 0; }
  bool hasPending() const { return !edited_.empty(); }
  // The pending stored rules in list order, each with its row as read, leaving out `except`.
  std::vector<RuleChange> pending(int except = -1) const;

  // After 確定 stored the new rule with every pending edit.
  void newStored(RuleRow asStored);
  // After a store of every pending edit.
  void pendingStored();
  // After 刪除 stored the rule's removal with every other pending edit.
  void removed(int index);

 private:
  std::vector<RuleRow> rows_;
  std::vector<RuleRow> read_;  // rows_ as read or last stored, to store only what was changed
  std::set<int> edited_;
  bool adding_ = false;
};

}  // namespace tovak::masterdata
