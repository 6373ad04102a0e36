#pragma once
#include <random>

namespace tovak::tools {

// Uniform single-precision values in [0, 1).
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual float next() = 0;
  virtual void reseedFromClock() = 0;
};

// The program's one sequence: the same on every run until it is reseeded from the clock.
class SequenceRandom : public RandomSource {
 public:
  float next() override;
  void reseedFromClock() override;

 private:
  std::mt19937 engine_{20011231u};
};

RandomSource& programRandom();

// A number from 1 to range: Int(u × range) + 1.
int drawNumber(RandomSource& random, int range);

}  // namespace tovak::tools
