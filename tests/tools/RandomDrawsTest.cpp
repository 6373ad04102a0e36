#include <gtest/gtest.h>

#include <set>

#include "support/QtPrinters.h"
#include "tools/RandomDraws.h"
#include "tools/Simulator.h"
#include "ToolsFixtures.h"

using namespace tovak;
using namespace tovak::tools;
using test::ScriptedRandom;
using test::valueFor;

namespace {
std::vector<float> valuesFor(std::initializer_list<int> numbers) {
  std::vector<float> out;
  for (int n : numbers) out.push_back(valueFor(n));
  return out;
}
}  // namespace

TEST(RandomDraws, FourMethods) {
  struct Case {
    const char* method;
    std::vector<float> values;
    std::vector<int> draw;
    int used;
  };
  const Case cases[] = {
      {"1", valuesFor({5, 17, 5, 30, 2}), {5, 17, 5, 30, 2}, 5},
      // Every exchange with entry 1 walks the table: 2, 3, 4, 5, 6 stay in front.
      {"2", {0.0f}, {2, 3, 4, 5, 6}, 38},
      // Every exchange with itself leaves the table in order.
      {"2", {0.99999f}, {1, 2, 3, 4, 5}, 38},
      {"3", valuesFor({5, 5, 12, 5, 30, 7, 1}), {5, 12, 30, 7, 1}, 7},
      {"4", valuesFor({5, 5, 12, 5, 30, 7, 1}), {5, 12, 30, 7, 1}, 7},
      {" 4 ", valuesFor({39, 39, 1, 20, 21, 22}), {39, 1, 20, 21, 22}, 6},
      // Anything but 1-4 is method 1, so a draw always ends.
      {"5", valuesFor({3, 3, 3, 3, 3}), {3, 3, 3, 3, 3}, 5},
      {"2.5", valuesFor({3, 3, 3, 3, 3}), {3, 3, 3, 3, 3}, 5},
      {"abc", valuesFor({1, 2, 1, 2, 1}), {1, 2, 1, 2, 1}, 5},
      {"", valuesFor({9, 9, 8, 8, 7}), {9, 9, 8, 8, 7}, 5},
      {"2x", valuesFor({9, 9, 8, 8, 7}), {9, 9, 8, 8, 7}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    ScriptedRandom random(c.values);
    EXPECT_EQ(drawFive(generationMethod(QString::fromUtf8(c.method)), random), c.draw);
    EXPECT_EQ(random.used, c.used);
  }
}

TEST(RandomDraws, SlidingListLengthFollowsThePeriodsBox) {
  struct Case {
    const char* periods;
    size_t rows;
  };
  const Case cases[] = {{"7", 18}, {"8", 19}, {"9", 20}, {"7.5", 19}, {"", 11}, {"-11", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.periods);
    SequenceRandom random;
    SimList list;
    GenerateRandomDraws(list, QString::fromUtf8(c.periods), QStringLiteral("2"), false, random);
    EXPECT_EQ(list.rows.size(), c.rows);
  }
}

TEST(RandomDraws, EveryLaterPassDropsTheFirstRowAndAddsOne) {
  SequenceRandom random;
  SimList list;
  GenerateRandomDraws(list, QStringLiteral("7"), QStringLiteral("2"), false, random);
  ASSERT_EQ(list.rows.size(), 18u);
  for (const auto& r : list.rows) {
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.image, 1);
    ASSERT_EQ(r.sub.size(), 5);
    std::set<qint64> distinct(r.num.begin(), r.num.end());
    EXPECT_EQ(distinct.size(), 5u);  // method 2 never repeats
    for (int i = 0; i < 5; ++i) {
      EXPECT_GE(r.num[i], 1);
      EXPECT_LE(r.num[i], 39);
      EXPECT_EQ(r.sub[i], QString::number(r.num[i]));  // no leading zero
    }
  }
  const QStringList second = list.rows[1].sub;
  GenerateRandomDraws(list, QStringLiteral("7"), QStringLiteral("2"), false, random);
  EXPECT_EQ(list.rows.size(), 18u);
  EXPECT_EQ(list.rows[0].sub, second);
  // 期數 of -11 or less: each pass only takes one row away.
  GenerateRandomDraws(list, QStringLiteral("-11"), QStringLiteral("2"), false, random);
  EXPECT_EQ(list.rows.size(), 17u);
}

TEST(RandomDraws, RandomizeReseedsEveryCall) {
  ScriptedRandom random({0.1f, 0.7f});
  SimList list;
  GenerateRandomDraws(list, QStringLiteral("7"), QStringLiteral("1"), true, random);
  GenerateRandomDraws(list, QStringLiteral("7"), QStringLiteral("1"), true, random);
  EXPECT_EQ(random.reseeds, 2);
  GenerateRandomDraws(list, QStringLiteral("7"), QStringLiteral("1"), false, random);
  EXPECT_EQ(random.reseeds, 2);
}

TEST(RandomDraws, SequenceIsTheSameOnEveryRunUntilReseeded) {
  SequenceRandom a, b;
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const float x = a.next();
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, 1.0f);
    EXPECT_EQ(x, b.next());
  }
  b.reseedFromClock();
  for (int i = 0; i < 10; ++i) differs |= a.next() != b.next();
  EXPECT_TRUE(differs);
}

TEST(RandomDraws, SimulatorFourDrawsWithinTheStartedGame) {
  struct Case {
    GameKind game;
    int balls;
    int highest;
  };
  const Case cases[] = {{GameKind::Jin539, 5, 39},
                        {GameKind::TianTianLe, 5, 39},
                        {GameKind::DaLeTou, 6, 49},
                        {GameKind::LiuHeCai, 6, 49}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.game));
    ScriptedRandom random({0.99999f, 0.0f});
    Simulator sim(simulatorVariant(4), random);
    sim.draws = test::madeDraws(30);
    sim.game = c.game;
    sim.rebuild();
    sim.start();
    ASSERT_EQ(sim.beginPass(), Simulator::Pass::Go);
    ASSERT_EQ(sim.lists[1].rows.size(), 20u);
    qint64 highest = 0, lowest = 99;
    for (const auto& r : sim.lists[1].rows) {
      ASSERT_EQ(static_cast<int>(r.num.size()), c.balls);
      for (qint64 n : r.num) highest = std::max(highest, n), lowest = std::min(lowest, n);
    }
    EXPECT_EQ(highest, c.highest);
    EXPECT_EQ(lowest, 1);
  }
}
