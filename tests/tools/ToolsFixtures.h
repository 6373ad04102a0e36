#pragma once
#include <QList>

#include <vector>

#include "tools/Draws.h"
#include "tools/RandomSource.h"
#include "tools/SimList.h"

namespace tovak::test {

// Values handed out in order, again from the start when used up; reseeds are counted.
class ScriptedRandom : public tools::RandomSource {
 public:
  explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}
  float next() override {
    ++used;
    const float v = values_[next_];
    next_ = (next_ + 1) % values_.size();
    return v;
  }
  void reseedFromClock() override { ++reseeds; }
  int used = 0;
  int reseeds = 0;

 private:
  std::vector<float> values_;
  size_t next_ = 0;
};

// The value u with Int(u × range) + 1 = n.
inline float valueFor(int n, int range = 39) { return (static_cast<float>(n) - 0.5f) / static_cast<float>(range); }

// Draw n (1-based) of a made-up history: six distinct numbers from 1 to 49 that differ
// from draw to draw; the period is "115" followed by n in three digits.
inline tools::Draw madeDraw(int n) {
  std::array<QString, 6> numbers;
  for (int i = 0; i < 6; ++i) numbers[i] = QStringLiteral("%1").arg((n * 7 + i * 8) % 49 + 1, 2, 10, QLatin1Char('0'));
  return tools::makeDraw(QStringLiteral("115%1").arg(n, 3, 10, QLatin1Char('0')), numbers);
}
inline QList<tools::Draw> madeDraws(int count) {
  QList<tools::Draw> out;
  for (int n = 1; n <= count; ++n) out.append(madeDraw(n));
  return out;
}

// The numbers of a list row marked with an image, as texts "07".
inline QStringList rowsWithImage(const tools::SimList& list, int image) {
  QStringList out;
  for (const auto& r : list.rows)
    if (r.image == image) out << r.text;
  return out;
}

// The numbers of a draw that lie in 1..max, as two-digit texts in ascending order.
inline QStringList numbersOf(const tools::Draw& d, int balls, int max) {
  std::vector<qint64> v(d.values.begin(), d.values.begin() + balls);
  std::sort(v.begin(), v.end());
  QStringList out;
  for (qint64 n : v)
    if (n >= 1 && n <= max) out << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  return out;
}

}  // namespace tovak::test
