#pragma once
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Result.h"

namespace tovak::engine {

// The text split at sep; the empty text has no pieces, every other text keeps its
// empty pieces ("01," is "01" and "").
std::vector<QStringView> splitPieces(QStringView text, QChar sep);

// "01" .. "99": how a number that a word stands for is written.
const QString& twoDigitText(int k);

// A token that reads as a number (blanks around it allowed); its value made whole.
std::optional<std::int64_t> tokenNumber(QStringView token);

// q must be a game's highest number; anything else would make the words run wild.
bool validHighestNumber(int q);

// Checked arithmetic for the running sums.
bool addChecked(std::int64_t& into, std::int64_t v);
bool mulChecked(std::int64_t& into, std::int64_t v);

// Number-list pass of the tallies: how many numbers a flat token list holds.
struct TallyNumbers {
  std::int64_t count = 0;
  bool sawAll = false;  // stopped at "全"
};
enum class UnreadableToken { Fail, CountAsZero };
// numbers, when given, receives each number counted, in counting order: a typed token as typed,
// a word's numbers as two-digit texts; after "全" it holds what came before only.
Result<TallyNumbers> CollectTallyNumbers(const std::vector<QStringView>& tokens, int q, UnreadableToken unreadable,
                                         bool skipCar = false, std::vector<QStringView>* numbers = nullptr);

// Column pass: the size of every column (or part) of text split at separator, column 1
// first; a column nothing was added to has no size.
using ColumnSizes = std::vector<std::optional<std::int64_t>>;
ColumnSizes SizeTallyColumns(QStringView text, QChar separator, int q);

}  // namespace tovak::engine
