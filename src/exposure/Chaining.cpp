#include "exposure/Chaining.h"

#include <QStringList>

#include "core/Numbers.h"
#include "exposure/NumberTexts.h"

namespace tovak::exposure {

namespace {

// Chains entry i with one more number, trying every n from its size to q. Returns true
// when a chain was formed.
bool extend(EntryList& cut, qsizetype i, int q) {
  const QString key = cut.at(i).key;
  const QStringList numbers = key.split(QLatin1Char('-'));
  for (int n = static_cast<int>(numbers.size()); n <= q; ++n) {
    const QString nn = TwoDigits(n);
    float m = static_cast<float>(cut.at(i).quantity);
    bool all = true;
    for (const QString& a : numbers) {
      const qsizetype j = cut.find(a + QLatin1Char('-') + nn);
      if (j < 0) {
        all = false;
        break;
      }
      const float other = static_cast<float>(cut.at(j).quantity);
      if (other < m) m = other;
    }
    if (!all) continue;
    const double mv = static_cast<double>(m);
    const QString chained = key + QLatin1Char('-') + nn;
    if (const qsizetype k = cut.find(chained); k >= 0)
      cut.at(k).quantity = Round(mv + cut.at(k).quantity, 4);
    else
      cut.append(chained, SingleValue(m));
    // Every entry the chain took m from leaves at 0 or less.
    const double left = Round(Round(cut.at(i).quantity, 3) - Round(mv, 3), 3);
    if (left <= 0)
      cut.removeAt(i);
    else
      cut.at(i).quantity = left;
    for (const QString& a : numbers) {
      const qsizetype j = cut.find(a + QLatin1Char('-') + nn);
      if (j < 0) continue;
      const double rest = Round(cut.at(j).quantity - mv, 3);
      if (rest <= 0)
        cut.removeAt(j);
      else
        cut.at(j).quantity = rest;
    }
    return true;
  }
  return false;
}

}  // namespace

double CutTotal(const EntryList& cut) {
  double total = 0;
  for (const Entry& e : cut.rows()) {
    const qsizetype p = e.key.count(QLatin1Char('-')) + 1;
    // NOLINTNEXTLINE(bugprone-integer-division): p * (p - 1) is even, the count of pairs is whole
    total = Round(total + static_cast<double>(p * (p - 1) / 2) * e.quantity, 4);
  }
  return total;
}

Result<ChainOutcome> ChainCutPairs(EntryList& cut, int q, const std::function<bool(qsizetype)>& pass) {
  if (cut.empty()) return Error{QStringLiteral("按向右鍵,移動碰數!"), QStringLiteral("警告"), Icon::Stop};
  bool restart = false;
  qsizetype i = 0;  // 1-based position of the entry being extended
  for (;;) {
    if (pass && !pass(cut.size())) return ChainOutcome{true, 0};
    if (restart) {
      restart = false;
      i = 1;
    } else if (++i > cut.size()) {
      break;
    }
    if (cut.at(i - 1).key.count(QLatin1Char('-')) + 1 > 2) break;
    // A chain continues with the entry that stands last, until it forms none.
    qsizetype current = i;
    while (extend(cut, current - 1, q)) {
      current = cut.size();
      restart = true;
    }
  }
  return ChainOutcome{false, CutTotal(cut)};
}

}  // namespace tovak::exposure
