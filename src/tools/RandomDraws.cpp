/*
 * Makes the random draws that the simulators compare with the history. generationMethod picks the
 * method, drawFive takes five numbers from the given source, and generatedRow turns them into a
 * list row. GenerateRandomDraws keeps a list that slides on by a row a call, while
 * GenerateRandomDrawsWhole replaces its list outright. The methods do not all use the same count
 * of random values, so changing one shifts the later draws of a sequence.
 */
#include "tools/RandomDraws.h"

#include <algorithm>
#include <numeric>

namespace tovak::tools {
namespace {
constexpr int Range = 39;
constexpr int Balls = 5;
}  // namespace

int generationMethod(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok) return 1;
  // "2.0" is method 2, but "2.5" falls back to method 1.
  return v == 2 ? 2 : v == 3 ? 3 : v == 4 ? 4 : 1;
}

std::vector<int> drawFive(int method, RandomSource& random) {
  std::vector<int> out;
  out.reserve(Balls);
  switch (method) {
    case 2: {
      std::array<int, Range> table;
      std::iota(table.begin(), table.end(), 1);
      // Shuffles the whole table, so 38 random values go into five numbers without repeats.
      for (int i = Range; i >= 2; --i) std::swap(table[i - 1], table[drawNumber(random, i) - 1]);
      out.assign(table.begin(), table.begin() + Balls);
      break;
    }
    case 3:
    case 4:
      // Method 4 keeps the numbers in a keyed collection that refuses a second entry;
      // read back in insertion order it gives what method 3 gives.
      while (static_cast<int>(out.size()) < Balls) {
        const int n = drawNumber(random, Range);
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
      }
      break;
    default:
      for (int i = 0; i < Balls; ++i) out.push_back(drawNumber(random, Range));
  }
  return out;
}

ListRow generatedRow(const std::vector<int>& numbers) {
  ListRow row;
  for (int i = 0; i < static_cast<int>(numbers.size()); ++i) row.setSub(i + 1, QString::number(numbers[i]), numbers[i]);
  return row;
}

void GenerateRandomDraws(SimList& list, const QString& periodsBox, const QString& methodBox, bool randomize,
                         RandomSource& random) {
  // With 7 in the box an empty list grows to 18 rows; after that a call drops the first row and
  // adds one.
  if (!list.rows.empty()) list.rows.erase(list.rows.begin());
  if (randomize) random.reseedFromClock();
  const double length = boxValue(periodsBox) + 11;
  while (static_cast<double>(list.rows.size()) < length)
    list.rows.push_back(generatedRow(drawFive(generationMethod(methodBox), random)));
  list.keepOrder();
}

void GenerateRandomDrawsWhole(SimList& list, qint64 rows, int balls, int maxNumber, RandomSource& random) {
  list.rows.clear();
  std::vector<int> numbers;
  // A count of zero or less leaves the list empty.
  for (qint64 r = 0; r < rows; ++r) {
    numbers.clear();
    for (int b = 0; b < balls; ++b) numbers.push_back(drawNumber(random, maxNumber));
    list.rows.push_back(generatedRow(numbers));
  }
  list.keepOrder();
}

}  // namespace tovak::tools
