#include "exposure/ExposureBook.h"

#include "core/Numbers.h"

namespace tovak::exposure {

void ExposureBook::clear() {
  list.clear();
  total = 0;
  records_.clear();
  recordIndex_.clear();
  pairIndex_.clear();
  labelIds_.clear();
  lastLabel_.clear();
  lastLabelId_ = -1;
}

qint32 ExposureBook::labelId(const QString& label) {
  if (lastLabelId_ >= 0 && label == lastLabel_) return lastLabelId_;
  auto it = labelIds_.find(label);
  if (it == labelIds_.end()) it = labelIds_.insert(label, static_cast<qint32>(labelIds_.size()));
  lastLabel_ = label;
  lastLabelId_ = it.value();
  return lastLabelId_;
}

namespace {
quint64 pairKey(qsizetype record, qint32 label) {
  return (static_cast<quint64>(record) << 32) | static_cast<quint32>(label);
}
}  // namespace

void ExposureBook::CreditExposureEntry(const QString& key, double amount, int d) {
  creditEntryAt(list.find(key), key, amount, d);
}

void ExposureBook::creditEntryAt(qsizetype i, const QString& key, double amount, int d) {
  const double a = Round(amount, d);
  if (i < 0)
    list.append(key, a);
  else
    list.at(i).quantity = Round(list.at(i).quantity + a, d);
  total = Round(total + a, d);
}

ExposureBook::Record& ExposureBook::recordOf(const QString& key, qsizetype& index) {
  auto it = recordIndex_.find(key);
  if (it == recordIndex_.end()) {
    it = recordIndex_.insert(key, static_cast<qsizetype>(records_.size()));
    records_.emplace_back();
  }
  index = it.value();
  return records_[static_cast<size_t>(index)];
}

void ExposureBook::RecordExposureSource(const QString& key, const QString& label, double amount,
                                        int d) {
  qsizetype r;
  Record& record = recordOf(key, r);
  addToPair(record, r, label, amount, d);
}

void ExposureBook::addToPair(Record& record, qsizetype r, const QString& label, double amount, int d) {
  // Few pairs are scanned, the newest first; a key with many sources finds its label
  // through the index.
  constexpr size_t Scanned = 16;
  const qint32 id = labelId(label);
  qsizetype at = -1;
  if (record.labelIds.size() <= Scanned) {
    for (size_t i = record.labelIds.size(); i-- > 0;)
      if (record.labelIds[i] == id) {
        at = static_cast<qsizetype>(i);
        break;
      }
  } else if (const auto found = pairIndex_.constFind(pairKey(r, id)); found != pairIndex_.cend()) {
    at = found.value();
  }
  if (at < 0) {
    // A new pair keeps 4 places.
    record.pairs.push_back({label, Round(amount, 4)});
    record.labelIds.push_back(id);
    if (record.labelIds.size() == Scanned + 1) {
      for (size_t i = 0; i < record.labelIds.size(); ++i)
        pairIndex_.insert(pairKey(r, record.labelIds[i]), static_cast<qsizetype>(i));
    } else if (record.labelIds.size() > Scanned + 1) {
      pairIndex_.insert(pairKey(r, id), static_cast<qsizetype>(record.labelIds.size() - 1));
    }
    return;
  }
  SourcePair& p = record.pairs[static_cast<size_t>(at)];
  p.amount = Round(p.amount + amount, d);
  // A repeated label rewrites the whole text at d places; the pairs before roundedUpTo
  // already hold them.
  for (auto i = static_cast<size_t>(record.roundedUpTo); i < record.pairs.size(); ++i)
    record.pairs[i].amount = Round(record.pairs[i].amount, d);
  record.roundedUpTo = static_cast<qsizetype>(record.pairs.size());
}

// One look-up of the key serves the entry and its sources: the record remembers the
// key's list row, which stays valid while the list only grows.
void ExposureBook::CreditExposure(const QString& key, double amount, const QString& label, int d) {
  qsizetype r;
  Record& record = recordOf(key, r);
  qsizetype i = record.entry;
  if (i < 0 || i >= list.size() || list.at(i).key != key) i = list.find(key);
  creditEntryAt(i, key, amount, d);
  record.entry = i < 0 ? list.size() - 1 : i;
  addToPair(record, r, label, amount, d);
}

const std::vector<SourcePair>& ExposureBook::sources(const QString& key) const {
  static const std::vector<SourcePair> none;
  const auto it = recordIndex_.constFind(key);
  return it == recordIndex_.cend() ? none : records_[static_cast<size_t>(it.value())].pairs;
}

QString ExposureBook::SourceText(const QString& key) const {
  QString text;
  for (const SourcePair& p : sources(key))
    text += p.label + QLatin1Char(',') + DecimalText(p.amount) + QLatin1Char(',');
  return text;
}

std::vector<Entry> ExposureBook::ShowEntrySources() const {
  std::vector<Entry> rows;
  if (!queried) return rows;
  for (const Entry& e : list.rows()) {
    if (!e.selected) continue;
    for (const SourcePair& p : sources(e.key)) rows.push_back({p.label, Round(p.amount, 3), false});
    break;
  }
  return rows;
}

QString SourceLabel(const QString& customerName, int page) {
  return customerName + QLatin1Char('(') + QString::number(page) + QLatin1Char(')');
}

}  // namespace tovak::exposure
