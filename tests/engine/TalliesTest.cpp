#include <gtest/gtest.h>

#include "engine/Tallies.h"

using namespace tovak::engine;

TEST(TallyBetNumbers, Smoke) { EXPECT_EQ(TallyBetNumbers(QStringLiteral("01,02"), 39), 2); }
