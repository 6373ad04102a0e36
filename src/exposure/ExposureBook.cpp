#include "exposure/ExposureBook.h"

#include "core/Numbers.h"

namespace tovak::exposure {

void ExposureBook::clear() {
  list.clear();
  total = 0;
  records_.clear();
  recordIndex_.clear();
  pairIndex_.clear();
}

void ExposureBook::CreditExposureEntry(const QString& key, double amount, int d) {
  const double a = Round(amount, d);
  const qsizetype i = list.find(key);
  if (i < 0)
    list.append(key, a);
  else
    list.at(i).quantity = Round(list.at(i).quantity + a, d);
  total = Round(total + a, d);
}

void ExposureBook::RecordExposureSource(const QString& key, const QString& label, double amount,
                                        int d) {
  qsizetype r;
  if (const auto it = recordIndex_.constFind(key); it != recordIndex_.cend()) {
    r = it.value();
  } else {
    r = static_cast<qsizetype>(records_.size());
    recordIndex_.insert(key, r);
    records_.emplace_back();
  }
  Record& record = records_[static_cast<size_t>(r)];
  // Few pairs are scanned; a key with many sources finds its label through the index.
  constexpr size_t Scanned = 16;
  qsizetype at = -1;
  if (record.pairs.size() <= Scanned) {
    for (size_t i = 0; i < record.pairs.size(); ++i)
      if (record.pairs[i].label == label) at = static_cast<qsizetype>(i);
  } else if (const auto found = pairIndex_.constFind(qMakePair(r, label)); found != pairIndex_.cend()) {
    at = found.value();
  }
  if (at < 0) {
    // A new pair keeps 4 places.
    record.pairs.push_back({label, Round(amount, 4)});
    if (record.pairs.size() == Scanned + 1) {
      for (size_t i = 0; i < record.pairs.size(); ++i)
        pairIndex_.insert(qMakePair(r, record.pairs[i].label), static_cast<qsizetype>(i));
    } else if (record.pairs.size() > Scanned + 1) {
      pairIndex_.insert(qMakePair(r, label), static_cast<qsizetype>(record.pairs.size() - 1));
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

void ExposureBook::CreditExposure(const QString& key, double amount, const QString& label, int d) {
  CreditExposureEntry(key, amount, d);
  RecordExposureSource(key, label, amount, d);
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
