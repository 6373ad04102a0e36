/*
 * Counts sky pairs and triples from the bet text without writing out a key. A flat text is reduced
 * to one count of numbers, while a text with "+" is sized column by column and products of column
 * sizes are added up. Both tallies first strip the mutual mark from the caller's text, and that
 * mark then enlarges the result. The column tallies are filled along the way and come back even
 * when the count fails.
 */
#include "engine/BetTextReading.h"
#include "engine/Failures.h"
#include "engine/Tallies.h"

namespace tovak::engine {

namespace {
// A word such as 全 counts as one item here, unlike in skyNumberCount.
int itemCount(const QString& text) { return static_cast<int>(splitPieces(text, QLatin1Char(',')).size()); }

// Removes the mutual mark; true when the text carried it.
bool takeMutualMark(QString& text) {
  // The mark has to be the last character, since that is the one removed.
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
  // Typed numbers are not added on top, because 全 already stands for the full range.
  if (last == u"全") return q;
  if (last == u"單" || last == u"雙") {
    // Numbers already in the text are not counted twice: "01,02,單" with q = 5 has two typed
    // numbers and gains 03 and 05, giving 4.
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
Status addToComboTally(ColumnTallies& cols, std::int64_t product) {
  // The sum is built in a copy so that an overflow leaves the stored tally as it was.
  std::int64_t sum = cols.ColumnComboTally.value_or(0);
  if (!addChecked(sum, product)) return engineError(EngineFailure::Overflow);
  cols.ColumnComboTally = sum;
  return {};
}

Result<std::int64_t> mutualColumnResult(const ColumnTallies& cols, bool mutual) {
  std::int64_t r = cols.ColumnComboTally.value_or(0);
  // The mutual form multiplies the sum by the number of columns.
  if (mutual && !mulChecked(r, cols.ColumnTally.value_or(0))) return engineError(EngineFailure::Overflow);
  return r;
}

Result<std::int64_t> skyTwo(ColumnTallies& cols, QString& text, int q) {
  // Comes before the mark is taken, so on this failure the caller's text keeps it.
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  const bool mutual = takeMutualMark(text);
  if (!text.contains(QLatin1Char('+'))) {
    const std::int64_t n = skyNumberCount(text, q);
    if (n < 2) return std::int64_t{0};
    // The plain flat count leaves both column tallies unset; only the mutual one sets the running
    // sum. Four numbers give 3 pairs, or 4 * 3 = 12 when mutual.
    if (!mutual) return n - 1;
    cols.ColumnComboTally = n * (n - 1);
    return *cols.ColumnComboTally;
  }
  const ColumnSizes sizes = SizeTallyColumns(text, QLatin1Char('+'), q);
  cols.ColumnTally = static_cast<int>(sizes.size());
  cols.ColumnComboTally = 0;
  // Column 1 is multiplied by each later column: sizes 2, 3 and 4 give 2 * 3 + 2 * 4 = 14, or 42
  // when mutual.
  for (size_t i = 1; i < sizes.size(); ++i) {
    auto first = sizeOf(sizes, 0);
    if (!first) return first.error();
    auto other = sizeOf(sizes, i);
    if (!other) return other.error();
    std::int64_t product = *first;
    if (!mulChecked(product, *other)) return engineError(EngineFailure::Overflow);
    if (auto s = addToComboTally(cols, product); !s) return s.error();
  }
  return mutualColumnResult(cols, mutual);
}

Result<std::int64_t> skyThree(ColumnTallies& cols, QString& text, int q) {
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  const bool mutual = takeMutualMark(text);
  if (!text.contains(QLatin1Char('+'))) {
    const std::int64_t n = skyNumberCount(text, q);
    if (n < 3) return std::int64_t{0};
    // With one number leading, the followers are chosen two at a time: five numbers give 4 * 3 / 2
    // = 6, or 30 when mutual. Unlike the pair count, both forms set the running sum.
    const std::int64_t pairs = (n - 1) * (n - 2) / 2;
    cols.ColumnComboTally = mutual ? n * pairs : pairs;
    return *cols.ColumnComboTally;
  }
  const ColumnSizes sizes = SizeTallyColumns(text, QLatin1Char('+'), q);
  cols.ColumnTally = static_cast<int>(sizes.size());
  // Too few columns is a result of 0, not a failure; ColumnTally is set by then but the running
  // sum is not.
  if (sizes.size() < 3) return std::int64_t{0};
  cols.ColumnComboTally = 0;
  // Column 1 joins each pair of later columns: sizes 2, 3, 4 and 5 give 24 + 30 + 40 = 94, or 94 *
  // 4 = 376 when mutual.
  for (size_t i = 1; i + 1 < sizes.size(); ++i) {
    for (size_t j = i + 1; j < sizes.size(); ++j) {
      std::int64_t product = 1;
      for (size_t c : {size_t{0}, i, j}) {
        auto s = sizeOf(sizes, c);
        if (!s) return s.error();
        if (!mulChecked(product, *s)) return engineError(EngineFailure::Overflow);
      }
      if (auto s = addToComboTally(cols, product); !s) return s.error();
    }
  }
  return mutualColumnResult(cols, mutual);
}
}  // namespace

int TallySpecialNumberTokens(const QString& text) { return itemCount(text); }
int TallyTaiNumberTokens(const QString& text) { return itemCount(text); }
int TallySpecialTailTokens(const QString& text) { return itemCount(text); }

ComboTally TallySkyTwoCombinations(QString& text, int q) {
  ColumnTallies cols;
  // cols is filled by reference, so what was set before a failure still reaches the caller.
  auto combinations = skyTwo(cols, text, q);
  return {std::move(combinations), cols};
}

ComboTally TallySkyThreeCombinations(QString& text, int q) {
  ColumnTallies cols;
  auto combinations = skyThree(cols, text, q);
  return {std::move(combinations), cols};
}

}  // namespace tovak::engine
