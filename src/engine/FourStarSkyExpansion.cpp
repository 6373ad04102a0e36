/*
 * Expands a bet into four-star keys or into sky keys, whose leading number comes first in each
 * key. The combination entry points choose the column worker when the text holds "X" and the list
 * worker otherwise. Four-star work goes to the shared star generators, while the sky workers read
 * the text into the scratch and run their own loops. Sky pairs and triples land in the two- and
 * three-star lists, so keys from an earlier expansion there are lost and must be used before the
 * next call.
 */
#include "engine/BetTextReading.h"
#include "engine/Expansion.h"
#include "engine/ExpansionReading.h"
#include "engine/Failures.h"
#include "engine/StarGeneration.h"

namespace tovak::engine {

Result<ColumnTallies> ExpandFourStarList(EngineState& state, const QString& text, int q) {
  return expandStarList(state, state.FourStarComboList, text, q, 4);
}

Result<ColumnTallies> ExpandFourStarColumns(EngineState& state, const QString& text, int q) {
  return expandStarColumns(state, state.FourStarComboList, text, q, 4);
}

Result<ColumnTallies> ExpandSkyTwoList(EngineState& state, const QString& text, int q) {
  // Tested before the scratch or the list is touched, so this failure leaves the previous keys in
  // place.
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  readFlatText(state, text, q);
  auto& list = state.TwoStarComboList;
  list.clear();
  const auto& e = state.scratch.ExpandNumberList;
  if (e.empty()) return engineError(EngineFailure::Type);
  // A single number makes no pair and still succeeds with an empty list. "01,02,03" gives 01-02
  // and 01-03.
  for (size_t i = 1; i < e.size(); ++i)
    if (!list.append({e[0], e[i]}, QLatin1Char('-'))) return listFull();
  return ColumnTallies{};
}

Result<ColumnTallies> ExpandSkyThreeList(EngineState& state, const QString& text, int q) {
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  readFlatText(state, text, q);
  auto& list = state.ThreeStarComboList;
  list.clear();
  const auto& e = state.scratch.ExpandNumberList;
  if (e.empty()) return engineError(EngineFailure::Type);
  // Keeping k above j writes each pair of followers once: 01,02,03,04 gives 01-02-03, 01-02-04 and
  // 01-03-04.
  for (size_t j = 1; j < e.size(); ++j)
    for (size_t k = j + 1; k < e.size(); ++k)
      if (!list.append({e[0], e[j], e[k]}, QLatin1Char('-'))) return listFull();
  return ColumnTallies{};
}

namespace {
// Column reading shared by the two sky column workers; gives the column tallies they set.
ColumnTallies readSkyColumns(EngineState& state, ComboList& list, const QString& text, int q) {
  // The split sizes the column table that readColumns then fills by index, so the order matters.
  // The returned running sum is 0 because these workers write keys and add up no products.
  splitColumns(state, text, QLatin1Char('X'));
  readColumns(state, text, q);
  list.clear();
  return {static_cast<int>(state.scratch.ExpandColumnParts.size()), 0};
}
}  // namespace

Result<ColumnTallies> ExpandSkyTwoColumns(EngineState& state, const QString& text, int q) {
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  auto& list = state.TwoStarComboList;
  const ColumnTallies set = readSkyColumns(state, list, text, q);
  const auto& t = state.scratch.ExpandColumnTable;
  const qsizetype columns = static_cast<qsizetype>(t.size());
  auto first = columnSize(t, 1);
  if (!first) return first.error();
  for (const QString& a : t[0]) {
    for (qsizetype j = 2; j <= columns; ++j) {
      // Checked only when the column is reached, so an empty column 3 fails after the first
      // leading number has been paired with column 2, and those keys stay. "01,02X03X04,05" gives
      // 01-03, 01-04, 01-05, then the same three followers for 02.
      if (auto s = columnSize(t, j); !s) return s.error();
      for (const QString& b : t[static_cast<size_t>(j - 1)])
        if (!list.append({a, b}, QLatin1Char('-'))) return listFull();
    }
  }
  return set;
}

Result<ColumnTallies> ExpandSkyThreeColumns(EngineState& state, const QString& text, int q) {
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  auto& list = state.ThreeStarComboList;
  const ColumnTallies set = readSkyColumns(state, list, text, q);
  const auto& t = state.scratch.ExpandColumnTable;
  const qsizetype columns = static_cast<qsizetype>(t.size());
  auto first = columnSize(t, 1);
  if (!first) return first.error();
  for (const QString& a : t[0]) {
    // Fewer than three columns never enter the inner loops, so the call succeeds with an empty
    // list.
    for (qsizetype j = 2; j < columns; ++j) {
      for (qsizetype k = j + 1; k <= columns; ++k) {
        if (auto s = columnSize(t, j); !s) return s.error();
        for (const QString& b : t[static_cast<size_t>(j - 1)]) {
          // Column k is checked as late as this so that keys from earlier column pairs are already
          // written: with column 4 empty, the keys of columns 1, 2 and 3 for the first leading
          // number stay in the list.
          if (auto s = columnSize(t, k); !s) return s.error();
          for (const QString& c : t[static_cast<size_t>(k - 1)])
            if (!list.append({a, b, c}, QLatin1Char('-'))) return listFull();
        }
      }
    }
  }
  return set;
}

Result<ColumnTallies> ExpandFourStarCombinations(EngineState& state, const QString& text, int q) {
  return text.contains(QLatin1Char('X')) ? ExpandFourStarColumns(state, text, q) : ExpandFourStarList(state, text, q);
}

Result<ColumnTallies> ExpandSkyTwoCombinations(EngineState& state, const QString& text, int q) {
  return text.contains(QLatin1Char('X')) ? ExpandSkyTwoColumns(state, text, q) : ExpandSkyTwoList(state, text, q);
}

Result<ColumnTallies> ExpandSkyThreeCombinations(EngineState& state, const QString& text, int q) {
  return text.contains(QLatin1Char('X')) ? ExpandSkyThreeColumns(state, text, q) : ExpandSkyThreeList(state, text, q);
}

}  // namespace tovak::engine
