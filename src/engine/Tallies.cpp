/*
 * Counts what a bet text stands for, without building the keys: its numbers, its columns, or the
 * combinations they form. The combination counts go by the marks in the text: '+' separates
 * columns, '-' separates the two parts of the three-star split form, and a text with neither is
 * one flat list. Flat texts are counted by a binomial, column texts by summing products of column
 * sizes with checked arithmetic. The column and split forms also report ColumnTallies, which are
 * handed back even when the count itself fails.
 */
#include "engine/Tallies.h"

#include "engine/BetTextReading.h"
#include "engine/Failures.h"

namespace tovak::engine {

int TallyBetNumbers(const QString& text, int q) {
  // There is no failure to return here, so a q out of range counts as no numbers.
  if (!validHighestNumber(q)) return 0;
  auto r = CollectTallyNumbers(splitPieces(text, QLatin1Char(',')), q, UnreadableToken::CountAsZero,
                               /*skipCar=*/true);
  if (!r) return 0;  // cannot happen: unreadable tokens count as zero
  return r->sawAll ? q : static_cast<int>(r->count);
}

std::vector<QStringView> TalliedBetNumbers(const QString& text, int q) {
  std::vector<QStringView> numbers;
  if (!validHighestNumber(q)) return numbers;
  auto r = CollectTallyNumbers(splitPieces(text, QLatin1Char(',')), q, UnreadableToken::CountAsZero,
                               /*skipCar=*/true, &numbers);
  // "全" overrides whatever else was collected, so the list is rebuilt to keep its length equal to
  // the q that TallyBetNumbers returns.
  if (r && r->sawAll) {
    numbers.clear();
    for (int k = 1; k <= q; ++k) numbers.push_back(twoDigitText(k));
  }
  return numbers;
}

int TallyBetColumns(EngineState& state, QString& text) {
  state.BetColumnTable.clear();
  // One pass in this order, taking at most one of each mark: "01*," loses the comma first and then
  // the star.
  for (QChar mark : {QLatin1Char(','), QLatin1Char('*'), QLatin1Char('-'), QLatin1Char('+'), QLatin1Char('/')})
    if (text.endsWith(mark)) text.chop(1);
  if (text.size() < 2) return 0;

  const bool columns = text.contains(QLatin1Char('+'));
  if (!columns && !text.contains(QLatin1Char('-'))) return static_cast<int>(splitPieces(text, QLatin1Char(',')).size());

  const auto parts = splitPieces(text, columns ? QLatin1Char('+') : QLatin1Char('-'));
  const int count = static_cast<int>(parts.size());
  // Cell (0,0) holds the number of parts and row c describes part c. "01,02+03" gives row 1 as 2,
  // 01, 02 and row 2 as 1, 03. A text without '+' or '-' has already returned and leaves the table
  // empty.
  state.BetColumnTable.set(0, 0, QString::number(count));
  for (int c = 1; c <= count; ++c) {
    const auto items = splitPieces(parts[static_cast<size_t>(c - 1)], QLatin1Char(','));
    for (int k = 1; k <= static_cast<int>(items.size()); ++k) {
      // Rewritten for each item, so the last write leaves the item count of the part.
      state.BetColumnTable.set(c, 0, QString::number(k));
      state.BetColumnTable.set(c, k, items[static_cast<size_t>(k - 1)].toString());
    }
  }
  return columns ? count : count + 1;
}

namespace {

std::int64_t choose(std::int64_t n, int k) {
  if (n < k) return 0;
  std::int64_t r = 1;
  // Multiplying before dividing keeps every step whole, as r is then n over i + 1. For n = 5 and k
  // = 3 it runs 5, 10, 10.
  for (int i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
  return r;
}

// Flat form: k-combinations of the numbers the text holds.
Result<std::int64_t> flatCombinations(const QString& text, int q, int k) {
  // Unlike in TallyBetNumbers, an unreadable token fails the count instead of adding zero.
  auto numbers = CollectTallyNumbers(splitPieces(text, QLatin1Char(',')), q, UnreadableToken::Fail);
  if (!numbers) return numbers.error();
  return choose(numbers->sawAll ? q : numbers->count, k);
}

Result<std::int64_t> sizeAt(const ColumnSizes& sizes, size_t column) {
  if (!sizes[column]) return engineError(EngineFailure::Type);
  return *sizes[column];
}

// Column form: the sum over every choice of k columns, in order, of the product of their
// sizes, kept in ColumnComboTally as it runs.
Result<std::int64_t> columnCombinations(ColumnTallies& cols, const QString& text, int q, int k) {
  const ColumnSizes sizes = SizeTallyColumns(text, QLatin1Char('+'), q);
  const int columns = static_cast<int>(sizes.size());
  cols.ColumnTally = columns;
  // Returns before any size is looked at, so an unreadable column fails the count only when there
  // are enough columns to choose from.
  if (columns < k) return std::int64_t{0};
  std::int64_t sum = 0;
  cols.ColumnComboTally = sum;
  std::vector<int> pick(static_cast<size_t>(k));
  for (int i = 0; i < k; ++i) pick[static_cast<size_t>(i)] = i;
  for (;;) {
    std::int64_t product = 1;
    for (int c : pick) {
      auto s = sizeAt(sizes, static_cast<size_t>(c));
      if (!s) return s.error();
      if (!mulChecked(product, *s)) return engineError(EngineFailure::Overflow);
    }
    if (!addChecked(sum, product)) return engineError(EngineFailure::Overflow);
    // Stored after each choice, so a later failure leaves the sum reached so far. Sizes 2, 3 and 4
    // with k = 2 run 6, 14, 26.
    cols.ColumnComboTally = sum;
    // Moves to the next choice of 0-based columns: the rightmost place below its limit goes up by
    // one and the places after it follow on directly. With 3 columns and k = 2: (0,1), (0,2),
    // (1,2).
    int i = k - 1;
    while (i >= 0 && pick[static_cast<size_t>(i)] == columns - k + i) --i;
    if (i < 0) break;
    ++pick[static_cast<size_t>(i)];
    for (int j = i + 1; j < k; ++j) pick[static_cast<size_t>(j)] = pick[static_cast<size_t>(j - 1)] + 1;
  }
  return sum;
}

ComboTally starCombinations(const QString& text, int q, int k) {
  if (!validHighestNumber(q)) return {engineError(EngineFailure::OutOfRange), {}};
  if (!text.contains(QLatin1Char('+'))) return {flatCombinations(text, q, k), {}};
  ColumnTallies cols;
  auto combinations = columnCombinations(cols, text, q, k);
  return {std::move(combinations), cols};
}

// Split form: two numbers of the first part with one of the second.
Result<std::int64_t> splitCombinations(ColumnTallies& cols, const QString& text, int q) {
  const ColumnSizes sizes = SizeTallyColumns(text, QLatin1Char('-'), q);
  cols.ColumnTally = static_cast<int>(sizes.size());
  // Any number of parts other than two counts as no combinations, without a failure.
  if (sizes.size() != 2) return std::int64_t{0};
  auto a = sizeAt(sizes, 0);
  if (!a) return a.error();
  auto b = sizeAt(sizes, 1);
  if (!b) return b.error();
  // Sizes 3 and 2 give 3 pairs times 2, so 6; a first part of one number gives 0.
  std::int64_t v = *a * (*a - 1) / 2;
  if (!mulChecked(v, *b)) return engineError(EngineFailure::Overflow);
  cols.ColumnComboTally = v;
  return v;
}

}  // namespace

ComboTally TallyTwoStarCombinations(const QString& text, int q) { return starCombinations(text, q, 2); }

ComboTally TallyThreeStarCombinations(const QString& text, int q) {
  if (!validHighestNumber(q)) return {engineError(EngineFailure::OutOfRange), {}};
  // '+' wins when both marks are present; only a text with '-' alone is read as the split form.
  if (text.contains(QLatin1Char('+')) || !text.contains(QLatin1Char('-'))) return starCombinations(text, q, 3);
  ColumnTallies cols;
  auto combinations = splitCombinations(cols, text, q);
  return {std::move(combinations), cols};
}

ComboTally TallyFourStarCombinations(const QString& text, int q) { return starCombinations(text, q, 4); }

Result<std::int64_t> TallyFullCarCombinations(QString& text, int q) {
  if (!validHighestNumber(q)) return engineError(EngineFailure::OutOfRange);
  // The marks are expected at the end, '/' last: "01,02,車/" loses the slash, then ",車", and leaves
  // "01,02". The caller's text is changed.
  if (text.contains(QLatin1Char('/'))) text.chop(1);
  if (text.contains(QStringLiteral("車"))) text.chop(2);
  auto numbers = CollectTallyNumbers(splitPieces(text, QLatin1Char(',')), q, UnreadableToken::Fail);
  if (!numbers) return numbers.error();
  if (numbers->sawAll) return std::int64_t{q} * (q - 1);
  // Each number is paired with the q - 1 others: 2 numbers at q = 39 give 76. A pair of two bet
  // numbers is counted from both sides.
  return std::int64_t{q - 1} * numbers->count;
}

}  // namespace tovak::engine
