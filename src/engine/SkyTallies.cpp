#include "engine/BetTextReading.h"
#include "engine/Failures.h"
#include "engine/Tallies.h"

namespace tovak::engine {

namespace {
int itemCount(const QString& text) { return static_cast<int>(splitPieces(text, QLatin1Char(',')).size()); }

// Removes the mutual mark; true when the text carried it.
bool takeMutualMark(QString& text) {
  if (!text.contains(QLatin1Char('*'))) return false;
  text.chop(1);
  return true;
}

// Flat form: only the last token is looked at for a word.
std::int64_t skyNumberCount(const QString& text, int q) {
  const auto tokens = splitPieces(text, QLatin1Char(','));
  if (tokens.empty()) return 0;
  const QStringView last = tokens.back();
  const auto before = static_cast<std::int64_t>(tokens.size()) - 1;
  if (last == u"全") return q;
  if (last == u"單" || last == u"雙") {
    std::int64_t n = before;
    for (int k = last == u"單" ? 1 : 2; k <= q; k += 2)
      if (!text.contains(twoDigitText(k))) ++n;
    return n;
  }
  return before + 1;
}

Result<std::int64_t> sizeOf(const ColumnSizes& sizes, size_t c) {
  if (!sizes[c]) return engineError(EngineFailure::Type);
  return *sizes[c];
}

// Adds product into ColumnComboTally; ColumnComboTally keeps the last sum that fitted.
Status addToComboTally(EngineState& state, std::int64_t product) {
  std::int64_t sum = state.ColumnComboTally;
  if (!addChecked(sum, product)) return engineError(EngineFailure::Overflow);
  state.ColumnComboTally = sum;
  return {};
}

Result<std::int64_t> mutualColumnResult(const EngineState& state, bool mutual) {
  std::int64_t r = state.ColumnComboTally;
  if (mutual && !mulChecked(r, state.ColumnTally)) return engineError(EngineFailure::Overflow);
  return r;
}
}  // namespace

int TallySpecialNumberTokens(const QString& text) { return itemCount(text); }
int TallyTaiNumberTokens(const QString& text) { return itemCount(text); }
int TallySpecialTailTokens(const QString& text) { return itemCount(text); }

Result<std::int64_t> TallySkyTwoCombinations(EngineState& state, QString& text, int q) {
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  const bool mutual = takeMutualMark(text);
  if (!text.contains(QLatin1Char('+'))) {
    const std::int64_t n = skyNumberCount(text, q);
    if (n < 2) return std::int64_t{0};
    if (!mutual) return n - 1;
    state.ColumnComboTally = n * (n - 1);
    return state.ColumnComboTally;
  }
  const ColumnSizes sizes = SizeTallyColumns(text, QLatin1Char('+'), q);
  state.ColumnTally = static_cast<int>(sizes.size());
  state.ColumnComboTally = 0;
  for (size_t i = 1; i < sizes.size(); ++i) {
    auto first = sizeOf(sizes, 0);
    if (!first) return first.error();
    auto other = sizeOf(sizes, i);
    if (!other) return other.error();
    std::int64_t product = *first;
    if (!mulChecked(product, *other)) return engineError(EngineFailure::Overflow);
    if (auto s = addToComboTally(state, product); !s) return s.error();
  }
  return mutualColumnResult(state, mutual);
}

Result<std::int64_t> TallySkyThreeCombinations(EngineState& state, QString& text, int q) {
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  const bool mutual = takeMutualMark(text);
  if (!text.contains(QLatin1Char('+'))) {
    const std::int64_t n = skyNumberCount(text, q);
    if (n < 3) return std::int64_t{0};
    const std::int64_t pairs = (n - 1) * (n - 2) / 2;
    state.ColumnComboTally = mutual ? n * pairs : pairs;
    return state.ColumnComboTally;
  }
  const ColumnSizes sizes = SizeTallyColumns(text, QLatin1Char('+'), q);
  state.ColumnTally = static_cast<int>(sizes.size());
  if (sizes.size() < 3) return std::int64_t{0};
  state.ColumnComboTally = 0;
  for (size_t i = 1; i + 1 < sizes.size(); ++i) {
    for (size_t j = i + 1; j < sizes.size(); ++j) {
      std::int64_t product = 1;
      for (size_t c : {size_t{0}, i, j}) {
        auto s = sizeOf(sizes, c);
        if (!s) return s.error();
        if (!mulChecked(product, *s)) return engineError(EngineFailure::Overflow);
      }
      if (auto s = addToComboTally(state, product); !s) return s.error();
    }
  }
  return mutualColumnResult(state, mutual);
}

}  // namespace tovak::engine
