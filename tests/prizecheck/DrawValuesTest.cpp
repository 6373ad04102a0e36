/*
 * Checks the values derived from a draw before bets are settled, and how a bet's text is expanded
 * into numbers. makeDrawValues joins the balls and builds the digit pairs, drawIsComplete tests
 * its result, and betNumberList turns words into numbers up to the highest ball.
 */
#include <gtest/gtest.h>

#include "prizecheck/DrawValues.h"
#include "prizecheck/rules/StarSteps.h"
#include "RuleFixture.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::prizecheck;
using tovak::test::u8;

namespace {
std::vector<QString> texts(std::initializer_list<const char*> xs) {
  std::vector<QString> out;
  for (const char* x : xs) out.push_back(u8(x));
  return out;
}
}  // namespace

// The pairs join the last digits of neighbouring balls: 03 15 22 28 37 gives 3 5 2 8 7, hence 35,
// 52, 28, 87. The three-digit number uses the three digits before the last one, 528 here and 963
// for six balls.
TEST(DrawValues, WorkedExamplesOfBothKindsOfGame) {
  const DrawValues five = makeDrawValues(GameKind::Jin539, texts({"03", "15", "22", "28", "37"}), u8("09"));
  EXPECT_EQ(five.DrawNumberList, u8("03,15,22,28,37"));
  EXPECT_EQ(five.TaiPairs, texts({"35", "52", "28", "87"}));
  EXPECT_EQ(five.TaiThreeNumber, u8("528"));
  EXPECT_EQ(five.MaxBall, 39);
  EXPECT_EQ(five.DrawSpecialNumber, QString());  // a 5-ball draw has none, whatever the row holds

  const DrawValues six = makeDrawValues(GameKind::DaLeTou, texts({"04", "11", "19", "26", "33", "45"}), u8("08"));
  EXPECT_EQ(six.DrawNumberList, u8("04,11,19,26,33,45"));
  EXPECT_EQ(six.DrawSpecialNumber, u8("08"));
  EXPECT_EQ(six.TaiPairs, texts({"41", "19", "96", "63", "35"}));
  EXPECT_EQ(six.TaiThreeNumber, u8("963"));
  EXPECT_EQ(six.MaxBall, 49);
}

// Both 00 and an empty text count as not entered. A 6-ball draw also needs its special number, a
// 5-ball draw does not.
TEST(DrawValues, ANumberNotEnteredMeansNotDrawn) {
  struct Case {
    GameKind game;
    std::vector<QString> numbers;
    const char* special;
    bool complete;
  };
  const Case cases[] = {
      {GameKind::Jin539, texts({"03", "15", "22", "28", "37"}), "", true},
      {GameKind::Jin539, texts({"03", "15", "00", "28", "37"}), "", false},
      {GameKind::TianTianLe, texts({"03", "15", "22", "28", ""}), "", false},
      {GameKind::LiuHeCai, texts({"04", "11", "19", "26", "33", "45"}), "08", true},
      {GameKind::LiuHeCai, texts({"04", "11", "19", "26", "33", "45"}), "00", false},
      {GameKind::DaLeTou, texts({"04", "11", "19", "26", "33", "45"}), "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(drawIsComplete(makeDrawValues(c.game, c.numbers, u8(c.special))), c.complete)
        << c.numbers[2].toStdString() << c.special;
}

TEST(DrawValues, ProgressLabelNumbersFromOneWithSignPositions) {
  EXPECT_EQ(progressLabel(3, 120, u8("A01")), u8(" 3/ 120\r\n客戶編號:A01"));
}

// Typed numbers come first and a word then skips them, so after 05 the list runs 01 to 04 and goes
// on with 06.
TEST(BetNumberList, WordsStandForTheNumbersTypedNowhereElse) {
  const auto list = betNumberList(u8("05,全"), 49, false);
  ASSERT_EQ(list.size(), 49u);
  EXPECT_EQ(list[0], u8("05"));
  EXPECT_EQ(list[1], u8("01"));
  EXPECT_EQ(list[5], u8("06"));
  // Up to 39 there are 20 odd numbers; 03 is one of them, so typing it adds nothing.
  EXPECT_EQ(betNumberList(u8("單,03"), 39, false).size(), 20u);
  EXPECT_EQ(betNumberList(u8("雙"), 39, false).size(), 19u);
  EXPECT_EQ(betNumberList(u8("雙"), 49, false).size(), 24u);
  EXPECT_EQ(betNumberList(u8("05,單,車"), 39, true).size(), 20u);  // 05 listed once, 車 not at all
  // A word beside another word lists past the old 50 entries.
  EXPECT_EQ(betNumberList(u8("全,單"), 49, false).size(), 74u);
}
