/*
 * Expands one bet into pairs, triples and quadruples, counts the keys that a rule's numbers match,
 * and multiplies each count by its rise. The expansion workers refill the three lists in the
 * state, and the counting then reads those lists, so the expansions have to come first. Failures
 * are not reported: a partly filled list is simply counted as it stands.
 */
#include "engine/PriceRise.h"

#include <cstdint>
#include <vector>

#include "core/Numbers.h"
#include "engine/BetTextReading.h"
#include "engine/Expansion.h"

namespace tovak::engine {

namespace {
// Counts a key once at most, stopping at the item that settles it. With items 05 and 07 and a
// threshold of 2, 05-07 counts and 05-12 does not; with anyNumber one matching item is enough. hit
// is only ever set, so one flag can serve the three calls.
std::int64_t qualifying(const ComboList& list, const std::vector<QStringView>& items, bool anyNumber, int threshold,
                        bool& hit) {
  std::int64_t count = 0;
  for (qsizetype i = 1; i <= list.count(); ++i) {
    const QStringView entry = list.key(i);
    int found = 0;
    bool qualifies = false;
    for (QStringView item : items) {
      if (!entry.contains(item)) continue;
      if (anyNumber || ++found >= threshold) {
        qualifies = true;
        break;
      }
    }
    if (qualifies) {
      ++count;
      hit = true;
    }
  }
  return count;
}

// A rise amount as readers take it: plain decimal with a digit before the point.
QString amountText(double v) {
  // Turns ".5" into "0.5" and "-.5" into "-0.5".
  QString s = NumberText(v);
  if (s.startsWith(QLatin1Char('.')))
    s.prepend(QLatin1Char('0'));
  else if (s.startsWith(QLatin1String("-.")))
    s.insert(1, QLatin1Char('0'));
  return s;
}
}  // namespace

QString ComputeComboPriceRise(EngineState& state, QString& betText, const QString& ruleNumbers, QString& rise2,
                              QString& rise3, QString& rise4, int q) {
  // Cleared up front so that a worker stopping early cannot leave keys of the previous bet to be
  // counted.
  state.TwoStarComboList.clear();
  state.ThreeStarComboList.clear();
  state.FourStarComboList.clear();
  for (QString* rise : {&rise2, &rise3, &rise4})
    if (rise->isEmpty()) *rise = QStringLiteral("0");
  // The column workers split at "X", so this has to happen before the form of the text is tested.
  betText.replace(QLatin1Char('+'), QLatin1Char('X'));

  // A worker that fails leaves what it wrote; the rule is priced on that, as before.
  const bool columns = betText.contains(QLatin1Char('X'));
  (void)(columns ? ExpandTwoStarColumns(state, betText, q) : ExpandTwoStarList(state, betText, q));
  // Only triples have a separate split worker; for pairs and quadruples a text with "-" goes to
  // the list worker.
  if (columns)
    (void)ExpandThreeStarColumns(state, betText, q);
  else if (betText.contains(QLatin1Char('-')))
    (void)ExpandThreeStarSplit(state, betText, q);
  else
    (void)ExpandThreeStarList(state, betText, q);
  (void)(columns ? ExpandFourStarColumns(state, betText, q) : ExpandFourStarList(state, betText, q));

  const bool anyNumber = ruleNumbers.contains(QStringLiteral("其餘"));
  const std::vector<QStringView> items = splitPieces(ruleNumbers, QLatin1Char(','));
  bool hit = false;
  const std::int64_t c2 = qualifying(state.TwoStarComboList, items, anyNumber, 2, hit);
  const std::int64_t c3 = qualifying(state.ThreeStarComboList, items, anyNumber, 3, hit);
  const std::int64_t c4 = qualifying(state.FourStarComboList, items, anyNumber, 4, hit);

  // For bet 01,02,03, a rule naming the same three numbers and rises 0.5, 0.25 and 0, the counts
  // are 3, 1 and 0 and the result is " 1,1.5,0.25,0,3,1,0". The first field carries a leading
  // blank.
  const QStringList fields{
      hit ? QStringLiteral(" 1") : QStringLiteral(" 0"),
      amountText(static_cast<double>(c2) * NumericValue(rise2)),
      amountText(static_cast<double>(c3) * NumericValue(rise3)),
      amountText(static_cast<double>(c4) * NumericValue(rise4)),
      QString::number(c2),
      QString::number(c3),
      QString::number(c4),
  };
  return fields.join(QLatin1Char(','));
}

}  // namespace tovak::engine
