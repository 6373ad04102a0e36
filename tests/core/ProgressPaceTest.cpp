#include <gtest/gtest.h>

#include "core/ProgressPace.h"

using namespace tovak;

namespace {
// Steps of a job over a clock that the test moves: the steps shown.
std::vector<int> shownSteps(int steps, int msPerStep, int perSecond) {
  qint64 now = 0;
  ProgressPace pace(perSecond, [&] { return now; });
  std::vector<int> shown;
  for (int i = 1; i <= steps; ++i) {
    if (pace.due(i, steps)) shown.push_back(i);
    now += msPerStep;
  }
  return shown;
}
}  // namespace

// A job of 40,000 quick steps over 4 s shows its bar about 25 times a second, never each step.
TEST(ProgressPace, AQuickJobIsShownAFewDozenTimesASecond) {
  const auto shown = shownSteps(40000, 0, 25);
  EXPECT_EQ(shown, (std::vector<int>{1, 40000}));
  qint64 now = 0;
  ProgressPace pace(25, [&] { return now; });
  int count = 0;
  for (int i = 1; i <= 40000; ++i) {
    if (pace.due(i, 40000)) ++count;
    if (i % 10 == 0) ++now;  // 0.1 ms a step: 4 s in all
  }
  EXPECT_GE(count, 90);
  EXPECT_LE(count, 102);
}

// The first and the last step always show; slow steps show every one.
TEST(ProgressPace, FirstLastAndSlowStepsShow) {
  struct Case {
    int steps, msPerStep;
    std::vector<int> shown;
  } cases[] = {
      {1, 0, {1}},
      {3, 0, {1, 3}},
      {4, 50, {1, 2, 3, 4}},
      {5, 20, {1, 3, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(shownSteps(c.steps, c.msPerStep, 25), c.shown) << c.steps << " " << c.msPerStep;
}

// A job that does not know its length shows its first step and then by the clock.
TEST(ProgressPace, AnUnknownTotalIsPacedByTheClock) {
  qint64 now = 0;
  ProgressPace pace(10, [&] { return now; });
  EXPECT_TRUE(pace.due(1, 0));
  EXPECT_FALSE(pace.due(2, 0));
  now = 99;
  EXPECT_FALSE(pace.due(3, 0));
  now = 100;
  EXPECT_TRUE(pace.due(4, 0));
}
