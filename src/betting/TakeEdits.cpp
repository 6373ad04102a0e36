/*
 * Buffers percentage edits between the boxes and the database. load fills two parallel copies,
 * parties_ as edited and stored_ as last read or stored, and pending_ holds the indexes edited
 * since; store writes those pairs and brings both copies back into step. An index must mean the
 * same party in both vectors.
 */
#include "betting/TakeEdits.h"

#include "masterdata/Customers.h"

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
  // Typing the old value back still leaves the party pending.
  pending_.insert(current_);
}

Result<QStringList> TakeEdits::store(db::Database& db) {
  if (pending_.empty()) return QStringList();
  std::vector<masterdata::TakePercentChange> changes;
  for (int i : pending_) {
    const auto k = static_cast<size_t>(i);
    changes.push_back({stored_[k].take, parties_[k].take});
  }
  auto skipped = masterdata::storeTakePercents(db, changes);
  for (int i : pending_) {
    const auto k = static_cast<size_t>(i);
    const QString party = masterdata::partyName(parties_[k].take.code, parties_[k].take.name);
    // A failed store makes skipped false, so every pending edit rolls back; otherwise only parties
    // whose partyName text is in the list do.
    if (skipped && !skipped->contains(party))
      stored_[k] = parties_[k];
    else
      parties_[k] = stored_[k];
  }
  pending_.clear();
  return skipped;
}

}  // namespace tovak::betting
