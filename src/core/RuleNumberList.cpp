/*
 * Splits a comma-joined number text into items plus a flag for a closing "其餘", and tests numbers
 * and combinations against it. The two combination tests count the listed members through
 * listsNumber, which opens the "+" groups anew on each call, and differ only in how many members
 * suffice once the flag is set.
 */
#include "core/RuleNumberList.h"

#include "core/Numbers.h"

namespace tovak {

namespace {
const QString kOthers = QStringLiteral("其餘");
}

RuleNumberList RuleNumberList::parse(const QString& text) {
  RuleNumberList out;
  // Splitting an empty text would give one empty item instead of none.
  if (text.isEmpty()) return out;
  out.items_ = text.split(QLatin1Char(','));
  if (!out.items_.isEmpty() && out.items_.last() == kOthers) {
    out.items_.removeLast();
    out.others_ = true;
  }
  return out;
}

QStringList RuleNumberList::numbers() const {
  QStringList out;
  for (const QString& item : items_)
    for (const QString& n : item.split(QLatin1Char('+')))
      if (!n.isEmpty()) out << n;
  return out;
}

QString RuleNumberList::text() const {
  QStringList all = items_;
  if (others_) all << kOthers;
  return all.join(QLatin1Char(','));
}

bool RuleNumberList::listsNumber(const QString& number) const {
  const double value = NumericValue(number);
  for (const QString& n : numbers())
    if (NumericValue(n) == value) return true;
  return false;
}

int RuleNumberList::countListed(const QStringList& combination) const {
  int n = 0;
  for (const QString& c : combination)
    if (listsNumber(c)) ++n;
  return n;
}

bool RuleNumberList::reducesCombination(const QStringList& combination) const {
  const int k = static_cast<int>(combination.size());
  // Without this an empty combination would pass, since 0 listed equals 0 members.
  if (k == 0) return false;
  const int listed = countListed(combination);
  // With the flag set, three numbers need two listed here; one is enough in raisesCombination.
  return listed == k || (others_ && listed >= k - 1);
}

bool RuleNumberList::raisesCombination(const QStringList& combination) const {
  const int k = static_cast<int>(combination.size());
  if (k == 0) return false;
  const int listed = countListed(combination);
  return listed == k || (others_ && listed >= 1);
}

}  // namespace tovak
