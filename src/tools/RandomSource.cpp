#include "tools/RandomSource.h"

#include <chrono>

namespace tovak::tools {

float SequenceRandom::next() {
  // 24 random bits: every value is exact in single precision and below 1.
  return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

void SequenceRandom::reseedFromClock() {
  engine_.seed(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
}

RandomSource& programRandom() {
  static SequenceRandom random;
  return random;
}

int drawNumber(RandomSource& random, int range) {
  return static_cast<int>(static_cast<double>(random.next()) * range) + 1;
}

}  // namespace tovak::tools
