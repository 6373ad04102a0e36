/*
 * Expands two-star and three-star bet texts into the combination lists kept in EngineState. The
 * two Combinations functions choose the form from the marks in the text: 'X' means columns, "車"
 * means full car, and otherwise the text is flat. Flat and column forms go to the shared star
 * workers with k set to 2 or 3, while the full car and split forms build their keys here. Each run
 * empties its target list before writing, so results of an earlier expansion have to be used
 * first.
 */
#include "core/Numbers.h"
#include "engine/BetTextReading.h"
#include "engine/Expansion.h"
#include "engine/ExpansionReading.h"
#include "engine/Failures.h"
#include "engine/StarGeneration.h"

namespace tovak::engine {

Result<ColumnTallies> ExpandTwoStarList(EngineState& state, const QString& text, int q) {
  return expandStarList(state, state.TwoStarComboList, text, q, 2);
}

Result<ColumnTallies> ExpandThreeStarList(EngineState& state, const QString& text, int q) {
  return expandStarList(state, state.ThreeStarComboList, text, q, 3);
}

Result<ColumnTallies> ExpandTwoStarColumns(EngineState& state, const QString& text, int q) {
  return expandStarColumns(state, state.TwoStarComboList, text, q, 2);
}

Result<ColumnTallies> ExpandThreeStarColumns(EngineState& state, const QString& text, int q) {
  return expandStarColumns(state, state.ThreeStarComboList, text, q, 3);
}

Result<ColumnTallies> ExpandTwoStarFullCar(EngineState& state, const QString& text, int q) {
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  QString columnsText = text;
  // Turns the car word into a column of its own: "01,02,車" becomes "01,02X車" and splits into
  // "01,02" and "車".
  columnsText.replace(QStringLiteral(",車"), QStringLiteral("X車"));
  splitColumns(state, columnsText, QLatin1Char('X'));
  auto& s = state.scratch;
  if (s.ExpandColumnParts.isEmpty()) return engineError(EngineFailure::OutOfRange);
  s.ExpandColumnTable.resize(2);
  appendPartNumbers(state, s.ExpandColumnParts[0], text, q, WordRule::FullCar, s.ExpandColumnTable[0]);
  // Without ",車" there is no second part: nothing to pair the bet numbers with.
  if (s.ExpandColumnParts.size() < 2) return engineError(EngineFailure::OutOfRange);
  appendPartNumbers(state, s.ExpandColumnParts[1], text, q, WordRule::FullCar, s.ExpandColumnTable[1]);

  auto& list = state.TwoStarComboList;
  // Emptied only after both parts are read, so the failures above leave the earlier keys in place.
  list.clear();
  const ColumnTallies set{2, 0};
  if (auto n = columnSize(s.ExpandColumnTable, 1); !n) return n.error();
  if (auto n = columnSize(s.ExpandColumnTable, 2); !n) return n.error();
  const auto& partners = s.ExpandColumnTable[1];
  // Runs parallel to partners, so each partner is converted once and not again for every bet
  // number.
  std::vector<double> partnerValues;
  for (const QString& y : partners) partnerValues.push_back(NumericValue(y));
  for (const QString& x : s.ExpandColumnTable[0]) {
    const double xv = NumericValue(x);
    for (size_t i = 0; i < partners.size(); ++i) {
      const QString& y = partners[i];
      // A number is not paired with itself. When 01 and 02 stand on both sides, 01-02 is still
      // offered twice, once from each bet number.
      if (x == y) continue;
      // Puts the smaller value first whichever side it came from: x = 05 with y = 02 gives 02-05.
      const bool xFirst = partnerValues[i] > xv;
      if (!list.append({xFirst ? x : y, xFirst ? y : x}, QLatin1Char('-'))) return listFull();
    }
  }
  return set;
}

Result<ColumnTallies> ExpandThreeStarSplit(EngineState& state, const QString& text, int q) {
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  auto& s = state.scratch;
  s.ExpandColumnParts.clear();
  for (QStringView p : splitPieces(text, QLatin1Char('-'))) s.ExpandColumnParts << p.toString();
  std::vector<std::vector<QString>> parts(static_cast<size_t>(s.ExpandColumnParts.size()));
  for (qsizetype p = 0; p < s.ExpandColumnParts.size(); ++p)
    appendPartNumbers(state, s.ExpandColumnParts[p], text, q, WordRule::NotInText, parts[static_cast<size_t>(p)]);

  auto& list = state.ThreeStarComboList;
  list.clear();
  const ColumnTallies set{static_cast<int>(parts.size()), 0};
  // Column 2 is checked before parts[1] is indexed, since a text without '-' may not have a second
  // part.
  if (auto n = columnSize(parts, 2); !n) return n.error();
  // Each number of the second part goes with every pair of the first, and the keys are joined by
  // commas, not by '-' as in the flat and column forms. First part 01, 02, 03 with second part 04
  // gives 01,02,04 then 01,03,04 then 02,03,04.
  for (const QString& b : parts[1]) {
    if (auto n = columnSize(parts, 1); !n) return n.error();
    const auto& a = parts[0];
    for (size_t i = 0; i < a.size(); ++i)
      for (size_t j = i + 1; j < a.size(); ++j)
        if (!list.append({a[i], a[j], b}, QLatin1Char(','))) return listFull();
  }
  return set;
}

Result<ColumnTallies> ExpandTwoStarCombinations(EngineState& state, const QString& text, int q) {
  const bool car = text.contains(QStringLiteral("車"));
  if (!car && !text.contains(QLatin1Char('X'))) return ExpandTwoStarList(state, text, q);
  // With "車" the column run comes first and its failure is the one returned. If it succeeds, the
  // full car run empties the same list and its result replaces the column one.
  auto columns = ExpandTwoStarColumns(state, text, q);
  if (!columns || !car) return columns;
  return ExpandTwoStarFullCar(state, text, q);
}

Result<ColumnTallies> ExpandThreeStarCombinations(EngineState& state, const QString& text, int q) {
  // Only 'X' is looked at here; the split form is entered through ExpandThreeStarSplit.
  return text.contains(QLatin1Char('X')) ? ExpandThreeStarColumns(state, text, q) : ExpandThreeStarList(state, text, q);
}

}  // namespace tovak::engine
