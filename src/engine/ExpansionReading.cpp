/*
 * Turns a bet text into number strings in the shared scratch, either as one flat list or as one
 * list per column. Both readings go through appendPartNumbers, which overwrites BetTokens on each
 * call, so afterwards only the last part's tokens remain there. For columns, splitColumns must run
 * before readColumns, which relies on the table having one entry per part.
 */
#include "engine/ExpansionReading.h"

#include "engine/BetTextReading.h"
#include "engine/Failures.h"

namespace tovak::engine {

void appendPartNumbers(EngineState& state, QStringView part, const QString& wholeText, int q, WordRule rule,
                       std::vector<QString>& into) {
  auto& tokens = state.scratch.BetTokens;
  tokens.clear();
  for (QStringView t : splitPieces(part, QLatin1Char(','))) tokens << t.toString();
  // The search covers the whole bet text, so a number typed in another column is skipped too. With
  // q = 5, "01,02X單" gives column 2 the numbers 03 and 05.
  auto addWord = [&](int first, int step) {
    for (int k = first; k <= q; k += step) {
      const QString& n = twoDigitText(k);
      if (rule == WordRule::FullCar || !wholeText.contains(n)) into.push_back(n);
    }
  };
  for (const QString& t : tokens) {
    if (t == u"全" || (rule == WordRule::FullCar && t == u"車"))
      addWord(1, 1);
    else if (t == u"單")
      addWord(1, 2);
    else if (t == u"雙")
      addWord(2, 2);
    else
      into.push_back(t);
  }
}

void readFlatText(EngineState& state, const QString& text, int q) {
  auto& numbers = state.scratch.ExpandNumberList;
  numbers.clear();
  appendPartNumbers(state, text, text, q, WordRule::NotInText, numbers);
}

void splitColumns(EngineState& state, const QString& text, QChar sep) {
  auto& parts = state.scratch.ExpandColumnParts;
  parts.clear();
  for (QStringView p : splitPieces(text, sep)) parts << p.toString();
  state.scratch.ExpandColumnTable.assign(static_cast<size_t>(parts.size()), {});
}

void readColumns(EngineState& state, const QString& text, int q) {
  auto& s = state.scratch;
  for (qsizetype c = 0; c < s.ExpandColumnParts.size(); ++c)
    appendPartNumbers(state, s.ExpandColumnParts[c], text, q, WordRule::NotInText,
                      s.ExpandColumnTable[static_cast<size_t>(c)]);
}

Result<qsizetype> columnSize(const std::vector<std::vector<QString>>& table, qsizetype c) {
  // An empty column counts as a failure, not as size 0.
  if (c < 1 || c > static_cast<qsizetype>(table.size()) || table[static_cast<size_t>(c - 1)].empty())
    return engineError(EngineFailure::Type);
  return static_cast<qsizetype>(table[static_cast<size_t>(c - 1)].size());
}

Error listFull() { return engineError(EngineFailure::OutOfRange); }

}  // namespace tovak::engine
