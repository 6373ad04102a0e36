#include "betting/TakeEdits.h"

namespace tovak::betting {

void TakeEdits::load(std::vector<Party> parties) {
  parties_ = std::move(parties);
  stored_ = parties_;
  pending_.clear();
  current_ = parties_.empty() ? -1 : 0;
}

void TakeEdits::show(int index) { current_ = index >= 0 && index < static_cast<int>(parties_.size()) ? index : -1; }

void TakeEdits::showCode(const QString& code) {
  for (size_t i = 0; i < parties_.size(); ++i)
    if (parties_[i].take.code == code) return show(static_cast<int>(i));
  show(-1);
}

TakeEdits::Percents TakeEdits::shown() const {
  return current_ < 0 ? Percents{} : parties_[static_cast<size_t>(current_)].take.percents;
}

void TakeEdits::edit(int box, const QString& text) {
  if (current_ < 0 || box < 0 || box >= masterdata::TakePercentCount) return;
  parties_[static_cast<size_t>(current_)].take.percents[static_cast<size_t>(box)] = text.trimmed();
  pending_.insert(current_);
}

Status TakeEdits::store(db::Database& db) {
  if (pending_.empty()) return {};
  std::vector<Party> rows;
  for (int i : pending_) rows.push_back(parties_[static_cast<size_t>(i)]);
  const Status s = StoreTakePercents(db, rows);
  for (int i : pending_) {
    const auto k = static_cast<size_t>(i);
    if (s) stored_[k] = parties_[k];
    else parties_[k] = stored_[k];
  }
  pending_.clear();
  return s;
}

}  // namespace tovak::betting
