/*
 * Builds keys of k numbers from a bet text and appends them to the caller's ComboList.
 * expandStarList combines one flat list of numbers, while expandStarColumns picks k columns at a
 * time and has writeColumnChoice take one number from each. Both hand the numbers over through the
 * scratch area of EngineState, so the text has to be read before keys are written. A refused
 * append ends the run with listFull, and the keys written up to then are not taken back.
 */
#include "engine/StarGeneration.h"

#include "engine/BetTextReading.h"
#include "engine/ExpansionReading.h"
#include "engine/Failures.h"

namespace tovak::engine {

namespace {
// Every pair, triple or quadruple of the numbers in their order, the last place turning fastest.
Status writeFlatPairs(ComboList& list, const std::vector<QString>& e) {
  const size_t n = e.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (!list.append({e[i], e[j]}, QLatin1Char('-'))) return listFull();
  return {};
}

Status writeFlatTriples(ComboList& list, const std::vector<QString>& e) {
  const size_t n = e.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      for (size_t l = j + 1; l < n; ++l)
        if (!list.append({e[i], e[j], e[l]}, QLatin1Char('-'))) return listFull();
  return {};
}

Status writeFlatQuads(ComboList& list, const std::vector<QString>& e) {
  const size_t n = e.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      for (size_t l = j + 1; l < n; ++l)
        for (size_t m = l + 1; m < n; ++m)
          if (!list.append({e[i], e[j], e[l], e[m]}, QLatin1Char('-'))) return listFull();
  return {};
}
}  // namespace

Status writeFlatStars(EngineState& state, ComboList& list, int k) {
  // With at least one number but fewer than k, the loops form no key and the result is still a
  // success.
  const auto& e = state.scratch.ExpandNumberList;
  if (e.empty()) return engineError(EngineFailure::Type);
  if (k == 2) return writeFlatPairs(list, e);
  if (k == 3) return writeFlatTriples(list, e);
  return writeFlatQuads(list, e);
}

Result<ColumnTallies> expandStarList(EngineState& state, ComboList& list, const QString& text, int q, int k) {
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  readFlatText(state, text, q);
  list.clear();
  if (auto s = writeFlatStars(state, list, k); !s) return s.error();
  return ColumnTallies{};
}

namespace {
// One key from each of the chosen columns, the last column turning fastest.
Status writeColumnChoice(ComboList& list, const std::vector<const std::vector<QString>*>& cols) {
  // Every column must hold a number: element 0 of each is read before any size is looked at.
  const size_t k = cols.size();
  std::vector<size_t> at(k, 0);
  std::vector<QStringView> parts(k);
  for (;;) {
    for (size_t i = 0; i < k; ++i) parts[i] = (*cols[i])[at[i]];
    bool ok;
    switch (k) {
      case 2:
        ok = list.append({parts[0], parts[1]}, QLatin1Char('-'));
        break;
      case 3:
        ok = list.append({parts[0], parts[1], parts[2]}, QLatin1Char('-'));
        break;
      default:
        ok = list.append({parts[0], parts[1], parts[2], parts[3]}, QLatin1Char('-'));
        break;
    }
    if (!ok) return listFull();
    // Steps like an odometer: a place that reaches its column's size returns to 0 and carries to
    // the left. Sizes 2 and 3 give (0,0), (0,1), (0,2), (1,0), (1,1), (1,2); the carry out of the
    // first place leaves i at 0, which ends the run.
    size_t i = k;
    while (i > 0 && ++at[i - 1] == cols[i - 1]->size()) at[--i] = 0;
    if (i == 0) return {};
  }
}
}  // namespace

Result<ColumnTallies> expandStarColumns(EngineState& state, ComboList& list, const QString& text, int q, int k) {
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  splitColumns(state, text, QLatin1Char('X'));
  const int columns = static_cast<int>(state.scratch.ExpandColumnParts.size());
  // Too few columns is an empty result, not a failure, and the numbers are then not read at all.
  if (columns < k) {
    list.clear();
    return ColumnTallies{};
  }
  readColumns(state, text, q);
  list.clear();
  const ColumnTallies set{columns, 0};

  const auto& table = state.scratch.ExpandColumnTable;
  std::vector<int> pick(static_cast<size_t>(k));
  for (int i = 0; i < k; ++i) pick[static_cast<size_t>(i)] = i + 1;
  std::vector<const std::vector<QString>*> cols(static_cast<size_t>(k));
  for (;;) {
    for (int i = 0; i < k; ++i) {
      const int c = pick[static_cast<size_t>(i)];
      if (auto s = columnSize(table, c); !s) return s.error();
      cols[static_cast<size_t>(i)] = &table[static_cast<size_t>(c - 1)];
    }
    if (auto s = writeColumnChoice(list, cols); !s) return s.error();
    // Finds the rightmost place that can still grow; place i tops out at columns - k + i + 1. With
    // 4 columns and k = 2, (1,4) is full in its last place, so the first becomes 2 and the last
    // restarts just after it: (2,3).
    int i = k - 1;
    while (i >= 0 && pick[static_cast<size_t>(i)] == columns - k + i + 1) --i;
    if (i < 0) return set;
    ++pick[static_cast<size_t>(i)];
    for (int j = i + 1; j < k; ++j) pick[static_cast<size_t>(j)] = pick[static_cast<size_t>(j - 1)] + 1;
  }
}

}  // namespace tovak::engine
