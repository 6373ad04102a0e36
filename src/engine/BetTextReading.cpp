/*
 * Splits bet texts into tokens and counts the numbers they stand for, including the words for odd,
 * even and all. splitPieces and tokenNumber are the base. CollectTallyNumbers counts over one flat
 * token list, while SizeTallyColumns sizes each column against the whole text. Pieces are views,
 * not copies, so the text they came from must outlive them.
 */
#include "engine/BetTextReading.h"

#include <array>
#include <bitset>

#include "core/Numbers.h"
#include "engine/Failures.h"

namespace tovak::engine {

std::vector<QStringView> splitPieces(QStringView text, QChar sep) {
  std::vector<QStringView> out;
  if (text.isEmpty()) return out;
  qsizetype start = 0;
  for (;;) {
    const qsizetype at = text.indexOf(sep, start);
    if (at < 0) {
      out.push_back(text.mid(start));
      return out;
    }
    out.push_back(text.mid(start, at - start));
    start = at + 1;
  }
}

// The table is built on first use and lives until the program ends, so views of its texts stay
// valid. k must be 0 to 99, as nothing checks it here.
const QString& twoDigitText(int k) {
  static const std::array<QString, 100> texts = [] {
    std::array<QString, 100> t;
    for (int i = 0; i < 100; ++i) t[static_cast<size_t>(i)] = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return t;
  }();
  return texts[static_cast<size_t>(k)];
}

std::optional<std::int64_t> tokenNumber(QStringView token) {
  QStringView t = token.trimmed();
  if (t.isEmpty()) return std::nullopt;
  qsizetype i = 0;
  if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) ++i;
  bool digit = false, point = false;
  for (qsizetype j = i; j < t.size(); ++j) {
    const char16_t c = t[j].unicode();
    if (c >= u'0' && c <= u'9')
      digit = true;
    else if (c == u'.' && !point)
      point = true;
    else
      return std::nullopt;
  }
  if (!digit) return std::nullopt;
  // Eighteen digits always fit a 64-bit integer, so this sum cannot overflow. Longer tokens and
  // those with a decimal point go through double below.
  if (!point && t.size() - i <= 18) {
    // Plain whole numbers, nearly every token: no text copy.
    std::int64_t v = 0;
    for (qsizetype j = i; j < t.size(); ++j) v = v * 10 + (t[j].unicode() - u'0');
    return t[0] == QLatin1Char('-') ? -v : v;
  }
  const double v = t.toString().toDouble();
  // Tested before the cast, because converting a double outside the integer's range is undefined.
  if (v > 9e18 || v < -9e18) return std::nullopt;
  return static_cast<std::int64_t>(Round(v, 0));
}

bool validHighestNumber(int q) { return q >= 1 && q <= 99; }

// On overflow the builtins still store the wrapped value in into, so after false the sum must be
// dropped.
bool addChecked(std::int64_t& into, std::int64_t v) { return !__builtin_add_overflow(into, v, &into); }
bool mulChecked(std::int64_t& into, std::int64_t v) { return !__builtin_mul_overflow(into, v, &into); }

// With q = 5, "01" then "單" counts 3: the typed 01, then 03 and 05, as 01 is already held. Order
// matters: "單" then "01" counts 4, because a typed token is counted even when held. A q above 99
// would run past held, hence validHighestNumber.
Result<TallyNumbers> CollectTallyNumbers(const std::vector<QStringView>& tokens, int q, UnreadableToken unreadable,
                                         bool skipCar, std::vector<QStringView>* numbers) {
  TallyNumbers r;
  std::bitset<100> held;  // words only add 1..q, so values above 99 never matter
  auto addWord = [&](int first) {
    for (int k = first; k <= q; k += 2) {
      if (held[static_cast<size_t>(k)]) continue;
      held.set(static_cast<size_t>(k));
      ++r.count;
      if (numbers) numbers->push_back(twoDigitText(k));
    }
  };
  for (QStringView t : tokens) {
    if (t == u"單") {
      addWord(1);
    } else if (t == u"雙") {
      addWord(2);
    } else if (t == u"全") {
      r.sawAll = true;
      return r;
    } else if (skipCar && t == u"車") {
      continue;
    } else {
      const auto v = tokenNumber(t);
      // Under CountAsZero an unreadable token is still counted, but it marks no number as held.
      if (!v && unreadable == UnreadableToken::Fail) return engineError(EngineFailure::Type);
      ++r.count;
      if (numbers) numbers->push_back(t);
      if (v && *v >= 0 && *v < 100) held.set(static_cast<size_t>(*v));
    }
  }
  return r;
}

// Columns are taken left to right, because "全" gets q less the tokens typed so far: "01,02/全"
// split at "/" with q = 39 gives sizes 2 and 37.
ColumnSizes SizeTallyColumns(QStringView text, QChar separator, int q) {
  const auto parts = splitPieces(text, separator);
  ColumnSizes sizes(parts.size());
  std::int64_t remainder = q;
  auto wordSize = [&](int first) {
    std::int64_t n = 0;
    for (int k = first; k <= q; k += 2)
      if (!text.contains(twoDigitText(k))) ++n;
    return n;
  };
  for (size_t c = 0; c < parts.size(); ++c) {
    auto& size = sizes[c];
    for (QStringView t : splitPieces(parts[c], QLatin1Char(','))) {
      if (t == u"全") {
        size = remainder;
      } else if (t == u"單" || t == u"雙") {
        // Only the numbers that are not typed anywhere; none at all leaves the size unset.
        const std::int64_t n = wordSize(t == u"單" ? 1 : 2);
        if (n > 0) size = size.value_or(0) + n;
      } else {
        size = size.value_or(0) + 1;
        --remainder;
      }
    }
  }
  return sizes;
}

}  // namespace tovak::engine
