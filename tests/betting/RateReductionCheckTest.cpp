/*
 * Checks 檢查降倍, which decides whether a bet falls under a rate reduction rule. A rule applies when
 * its customer list holds the code, the bet touches its blocked numbers in enough columns, and the
 * count of combinations stays below the threshold of a kind that has both a rate and an amount.
 * The cases start from one base rule and vary one condition at a time.
 */
#include <gtest/gtest.h>

#include "betting/RateReductionCheck.h"

namespace tovak::betting {
namespace {

// Base rule for C001 and U01 in which 二星 alone has a rate above zero. The arrays run 二星, 三星, 四星,
// as do the amounts.
ReductionRuleRow rule(const char* numbers, double twoStarLimit, bool twoColumns = false) {
  ReductionRuleRow r;
  r.numbers = QString::fromUtf8(numbers);
  r.customers = QStringLiteral(";C001,王;U01,上");
  r.rates = {50.0, 0.0, 0.0};
  r.thresholds = {twoStarLimit, 100.0, 100.0};
  r.columnFlags = {twoColumns, false, false};
  return r;
}

// The threshold is strict: "01,02" is 1 pair, below 48 but not below 1, and "01,02+03,04" is 2 x 2
// = 4 pairs, below 5 but not below 4. With the column flag set, two columns are reduced even at a
// threshold of 1. A code must match whole, so "C00" doesn't hit C001.
TEST(RateReductionCheck, Cases) {
  struct Case {
    const char* what;
    const char* text;
    ReductionRuleRow rule;
    const char* code;
    std::array<double, 3> amounts;
    bool reduced;
  };
  ReductionRuleRow noRate = rule("02,05,其餘", 48);
  // An empty rate is not the same as 0.0: it takes the kind out of the check.
  noRate.rates[0].reset();
  const Case cases[] = {
      {"one blocked number, 1 pair below 48", "01,02", rule("02,05,其餘", 48), "C001", {10, 0, 0}, true},
      {"1 pair is not below 1", "01,02", rule("02,05,其餘", 1), "C001", {10, 0, 0}, false},
      {"only a 三星 amount", "01,02", rule("02,05,其餘", 48), "C001", {0, 10, 0}, false},
      {"a 互碰 mark", "01,02*", rule("02,05,其餘", 48), "C001", {10, 0, 0}, false},
      {"a shorter code", "01,02", rule("02,05,其餘", 48), "C00", {10, 0, 0}, false},
      {"two columns, column flag", "01,02+03,04", rule("03,其餘", 1, true), "C001", {10, 0, 0}, true},
      {"two columns, 4 pairs not below 4", "01,02+03,04", rule("03,其餘", 4), "C001", {10, 0, 0}, false},
      {"two columns, 4 pairs below 5", "01,02+03,04", rule("03,其餘", 5), "C001", {10, 0, 0}, true},
      {"an empty rate switches the kind off", "01,02", noRate, "C001", {10, 0, 0}, false},
      {"only the 其餘 item is dropped", "03,09", rule("01,02+03,04,其餘", 48), "C001", {10, 0, 0}, true},
      {"a rule without the tail keeps its last number", "05,09", rule("02,05", 48), "C001", {10, 0, 0}, true},
      {"全 stands for the numbers not typed", "01,全", rule("05,其餘", 1000), "C001", {10, 0, 0}, true},
      {"typed numbers are not in the word", "01,02+單", rule("01,其餘", 1000), "C001", {10, 0, 0}, true},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(檢查降倍({c.rule}, text, text, QString::fromUtf8(c.code), c.amounts, 39), c.reduced) << c.what;
  }
  // With no rules there is nothing to reduce.
  EXPECT_FALSE(檢查降倍({}, QStringLiteral("01,02"), QStringLiteral("01,02"), QStringLiteral("C001"), {10, 0, 0}, 39));
}

// 三星 needs two touched columns and 四星 three, whatever the thresholds allow.
TEST(RateReductionCheck, TouchedColumnsEachKindNeeds) {
  struct Case {
    int kind;  // 0 二星, 1 三星, 2 四星
    const char* text;
    const char* numbers;
    bool reduced;
  };
  const Case cases[] = {
      {1, "01,02,03", "02,其餘", false},       {1, "01,02,03", "02,03,其餘", true},
      {2, "01,02,03,04", "02,03,其餘", false}, {2, "01,02,03,04", "02,03,04,其餘", true},
      {0, "01,02,03", "02,其餘", true},
  };
  for (const Case& c : cases) {
    ReductionRuleRow r = rule(c.numbers, 0);
    r.rates = {0.0, 0.0, 0.0};
    // High enough that the few combinations here stay below it, which leaves the touched columns
    // to decide.
    r.thresholds = {1000.0, 1000.0, 1000.0};
    r.rates[static_cast<size_t>(c.kind)] = 50.0;
    std::array<double, 3> amounts{};
    amounts[static_cast<size_t>(c.kind)] = 10;
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(檢查降倍({r}, text, text, QStringLiteral("C001"), amounts, 39), c.reduced)
        << c.kind << " " << c.text << " against " << c.numbers;
  }
}

}  // namespace
}  // namespace tovak::betting
