#include "exposure/ExposureBook.h"

#include "core/Numbers.h"

namespace tovak::exposure {

void ExposureBook::clear() {
  list.clear();
  total = 0;
  records_.clear();
  recordIndex_.clear();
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
  const auto it = recordIndex_.constFind(key);
  if (it == recordIndex_.cend()) {
    recordIndex_.insert(key, static_cast<qsizetype>(records_.size()));
    records_.push_back({{label, Round(amount, 4)}});
    return;
  }
  auto& pairs = records_[static_cast<size_t>(it.value())];
  for (SourcePair& p : pairs) {
    if (p.label != label) continue;
    p.amount = Round(p.amount + amount, d);
    // A repeated label rewrites the whole text at d places.
    for (SourcePair& q : pairs) q.amount = Round(q.amount, d);
    return;
  }
  pairs.push_back({label, Round(amount, 4)});
}

void ExposureBook::CreditExposure(const QString& key, double amount, const QString& label, int d) {
  CreditExposureEntry(key, amount, d);
  RecordExposureSource(key, label, amount, d);
}

const std::vector<SourcePair>& ExposureBook::sources(const QString& key) const {
  static const std::vector<SourcePair> none;
  const auto it = recordIndex_.constFind(key);
  return it == recordIndex_.cend() ? none : records_[static_cast<size_t>(it.value())];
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
