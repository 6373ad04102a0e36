// The exposure list of a query and where each entry came from. Every credit is rounded to
// its kind's places (halves to even) before it is added; the entry's quantity and the total
// are rounded again after each addition; entries stand in the order their keys were first
// credited; a key's sources are summed per customer page, in the order the pages first
// credited it. For speed each key is numbered once (packed keys through PackedIndex, other
// texts through a hash) and sources are logged credit by credit, summed only when one
// entry's sources are asked for.
#include "exposure/ExposureBook.h"

#include <algorithm>

#include "core/Numbers.h"

namespace tovak::exposure {

void ExposureBook::clear() {
  list.clear();
  total = 0;
  packedIds_.clear();
  textIds_.clear();
  rowOf_.clear();
  rowsRevision_ = list.revision();
  credits_.clear();
  places_.clear();
  labels_.clear();
  labelIds_.clear();
  lastLabelId_ = -1;
}

qint32 ExposureBook::labelId(const QString& label) {
  if (lastLabelId_ >= 0 && label == labels_[static_cast<size_t>(lastLabelId_)]) return lastLabelId_;
  auto it = labelIds_.find(label);
  if (it == labelIds_.end()) {
    it = labelIds_.insert(label, static_cast<qint32>(labels_.size()));
    labels_.push_back(label);
  }
  lastLabelId_ = it.value();
  return lastLabelId_;
}

qint32 ExposureBook::keyIdOf(PackedKey key) {
  bool fresh;
  const auto id = static_cast<qint32>(packedIds_.findOrInsert(key, static_cast<qsizetype>(rowOf_.size()), fresh));
  if (fresh) rowOf_.push_back(-1);
  return id;
}

qint32 ExposureBook::keyIdOf(const QString& key) {
  if (const PackedKey packed = PackKeyText(key)) return keyIdOf(packed);
  auto it = textIds_.find(key);
  if (it == textIds_.end()) {
    it = textIds_.insert(key, static_cast<qint32>(rowOf_.size()));
    rowOf_.push_back(-1);
  }
  return it.value();
}

qint32 ExposureBook::findKeyId(const QString& key) const {
  if (const PackedKey packed = PackKeyText(key)) return static_cast<qint32>(packedIds_.find(packed));
  return textIds_.value(key, -1);
}

// After rows were removed or sorted: each key's first row, as a look-up by key finds it.
void ExposureBook::findRows() {
  std::fill(rowOf_.begin(), rowOf_.end(), -1);
  for (qsizetype r = 0; r < list.size(); ++r) {
    const qint32 id = findKeyId(list.at(r).key);
    if (id >= 0 && rowOf_[static_cast<size_t>(id)] < 0) rowOf_[static_cast<size_t>(id)] = r;
  }
  rowsRevision_ = list.revision();
}

template <class KeyText>
void ExposureBook::creditEntry(qint32 id, const KeyText& keyText, double rounded, int d) {
  if (rowsRevision_ != list.revision()) findRows();
  qsizetype& row = rowOf_[static_cast<size_t>(id)];
  if (row < 0) {
    list.append(keyText(), rounded);
    row = list.size() - 1;
  } else {
    list.at(row).quantity = Round(list.at(row).quantity + rounded, d);
  }
  total = Round(total + rounded, d);
}

void ExposureBook::CreditExposureEntry(const QString& key, double amount, int d) {
  creditEntry(
      keyIdOf(key), [&] { return key; }, Round(amount, d), d);
}

void ExposureBook::RecordExposureSource(const QString& key, const QString& label, double amount, int d) {
  logCredit(keyIdOf(key), labelId(label), amount, d);
}

void ExposureBook::CreditExposure(const QString& key, double amount, const QString& label, int d) {
  const qint32 id = keyIdOf(key);
  creditEntry(
      id, [&] { return key; }, Round(amount, d), d);
  logCredit(id, labelId(label), amount, d);
}

void ExposureBook::logCredit(qint32 key, qint32 label, double amount, int d) {
  if (credits_.empty() || credits_.back().size() == CreditBlock) {
    credits_.emplace_back();
    credits_.back().reserve(CreditBlock);
  }
  if (places_.empty() || places_.back().d != d)
    places_.push_back({(credits_.size() - 1) * CreditBlock + credits_.back().size(), d});
  credits_.back().push_back({key, label, amount});
}

void ExposureBook::CreditExposures(const PackedKey* keys, qsizetype count, double amount, qint32 label, int d) {
  constexpr qsizetype Batch = 32;
  qint32 ids[Batch];
  const double a = Round(amount, d);
  for (qsizetype start = 0; start < count; start += Batch) {
    const qsizetype n = std::min(Batch, count - start);
    for (qsizetype i = 0; i < n; ++i) packedIds_.prefetch(keys[start + i]);
    if (rowsRevision_ != list.revision()) findRows();
    for (qsizetype i = 0; i < n; ++i) {
      ids[i] = keyIdOf(keys[start + i]);
      if (const qsizetype row = rowOf_[static_cast<size_t>(ids[i])]; row >= 0) __builtin_prefetch(&list.at(row));
    }
    for (qsizetype i = 0; i < n; ++i) {
      const PackedKey key = keys[start + i];
      creditEntry(
          ids[i], [key] { return PackedKeyText(key); }, a, d);
      logCredit(ids[i], label, amount, d);
    }
  }
}

std::vector<SourcePair> ExposureBook::sources(const QString& key) const {
  std::vector<SourcePair> pairs;
  const qint32 id = findKeyId(key);
  if (id < 0) return pairs;
  QHash<qint32, size_t> pairOf;  // label number to its pair
  size_t roundedUpTo = 0;        // pairs before this one already hold roundedAt places
  int roundedAt = -1;
  size_t at = 0;  // position in the log
  auto places = places_.cbegin();
  int d = 0;
  for (const auto& block : credits_) {
    for (const Credit& c : block) {
      while (places != places_.cend() && places->from <= at) d = (places++)->d;
      ++at;
      if (c.key != id) continue;
      const auto found = pairOf.constFind(c.label);
      if (found == pairOf.cend()) {
        // A new pair keeps 4 places.
        pairOf.insert(c.label, pairs.size());
        pairs.push_back({labels_[static_cast<size_t>(c.label)], Round(c.amount, 4)});
        continue;
      }
      SourcePair& p = pairs[found.value()];
      p.amount = Round(p.amount + c.amount, d);
      // A repeated label rewrites the whole text at d places.
      if (roundedAt != d) roundedUpTo = 0;
      for (size_t i = roundedUpTo; i < pairs.size(); ++i) pairs[i].amount = Round(pairs[i].amount, d);
      roundedUpTo = pairs.size();
      roundedAt = d;
    }
  }
  return pairs;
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
