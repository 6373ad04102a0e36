/*
 * Checks how a rule's number list is parsed and when it applies to a bet's combination. The list
 * is comma-separated items, where "01+02" is one item with two numbers, and an ending "其餘" sets
 * the others flag. That flag loosens both combination checks, each in its own way. The last test
 * covers customer entries of a rule.
 */
#include <gtest/gtest.h>

#include "core/RuleCustomerList.h"
#include "core/RuleNumberList.h"

using namespace tovak;

namespace {
// Combinations use "-" between numbers, unlike the commas of the lists they are checked against.
QStringList nums(const char* text) { return QString::fromUtf8(text).split(QLatin1Char('-')); }
}  // namespace

TEST(RuleNumberList, ParsesItemsTailAndGroups) {
  struct Case {
    const char* text;
    QStringList items;
    bool others;
    QStringList numbers;
  };
  // items() keeps "01+02" whole while numbers() splits it into 01 and 02. ",其餘" leaves one empty
  // item but no number.
  const Case cases[] = {
      {"", {}, false, {}},
      {"03,17,25", {"03", "17", "25"}, false, {"03", "17", "25"}},
      {"03,17,其餘", {"03", "17"}, true, {"03", "17"}},
      {",其餘", {""}, true, {}},
      {"07,07", {"07", "07"}, false, {"07", "07"}},  // duplicates kept
      {"01+02,03,其餘", {"01+02", "03"}, true, {"01", "02", "03"}},
      {"17,03", {"17", "03"}, false, {"17", "03"}},  // stored order kept
  };
  for (const auto& c : cases) {
    const auto list = RuleNumberList::parse(QString::fromUtf8(c.text));
    EXPECT_EQ(list.items(), c.items) << c.text;
    EXPECT_EQ(list.hasOthers(), c.others) << c.text;
    EXPECT_EQ(list.numbers(), c.numbers) << c.text;
    EXPECT_EQ(list.text(), QString::fromUtf8(c.text)) << c.text;
  }
}

TEST(RuleNumberList, ReductionNeedsAllOrAllButOneWithOthers) {
  struct Case {
    const char* list;
    const char* combination;
    bool reduced;
  };
  // Without 其餘 each number of the combination has to be listed, though the list may hold more.
  // With it, one number may be unlisted: "03-04" passes on 04 alone, while "03-04-05" has two and
  // fails.
  const Case cases[] = {
      {"03,17,25", "03-17", true},
      {"03,17,25", "03-04", false},
      {"03,17,25", "03-17-25", true},
      {"03,17,25", "03-17-26", false},
      {"03,17,25,其餘", "03-04", true},
      {"03,17,25,其餘", "03-04-05", false},
      {"03,17,25,其餘", "03-17-05", true},
      {"03,17,25,其餘", "04-05", false},
      {"03,17,25,其餘", "03-17-25-40", true},
      {"03,17,25,其餘", "03-17-40-41", false},
      {"01+02,03", "02-03", true},  // "+" groups count as listed numbers
  };
  for (const auto& c : cases)
    EXPECT_EQ(RuleNumberList::parse(QString::fromUtf8(c.list)).reducesCombination(nums(c.combination)), c.reduced)
        << c.list << " / " << c.combination;
}

TEST(RuleNumberList, ComboRiseNeedsAllOrAnyWithOthers) {
  struct Case {
    const char* list;
    const char* combination;
    bool raised;
  };
  // With 其餘 a single listed number is enough, however many others there are: "01-02-03-04" is
  // raised by 03 alone, though reducesCombination would allow just one unlisted number.
  const Case cases[] = {
      {"03,17", "03-17", true},
      {"03,17", "03-04", false},
      {"03,17", "03-17-04", false},
      {"03,17,其餘", "03-04", true},
      {"03,17,其餘", "04-17-05", true},
      {"03,17,其餘", "04-05-06-07", false},
      {"03,17,其餘", "01-02-03-04", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RuleNumberList::parse(QString::fromUtf8(c.list)).raisesCombination(nums(c.combination)), c.raised)
        << c.list << " / " << c.combination;
}

TEST(RuleNumberList, SingleNumbersCompareAsNumbers) {
  const auto list = RuleNumberList::parse(QStringLiteral("05,45"));
  // "5" finds "05" because values are compared, not texts.
  EXPECT_TRUE(list.listsNumber(QStringLiteral("5")));
  EXPECT_TRUE(list.listsNumber(QStringLiteral("45")));
  EXPECT_FALSE(list.listsNumber(QStringLiteral("50")));
  // An empty list has to hold no number, not the 0 that an empty text might read as.
  EXPECT_FALSE(RuleNumberList::parse(QString()).listsNumber(QStringLiteral("0")));
}

TEST(RuleCustomerList, CoverageByCodeWithComma) {
  // Unlike parse, parseListed drops "A01", which has no comma; the closing ";" adds no entry.
  const auto listed = RuleCustomerList::parseListed(QStringLiteral(";A01;A02,李二,x;"));
  // Stops the test here on a wrong size, as the lines below index the first entry.
  ASSERT_EQ(listed.entries().size(), 1u);
  EXPECT_EQ(listed.entries()[0].code, QStringLiteral("A02"));
  EXPECT_EQ(listed.entries()[0].name, QStringLiteral("李二"));  // cut at the next comma
  const QString text = QStringLiteral(";A01,王;A02,李二");
  EXPECT_TRUE(RuleCustomerList::covers(text, QStringLiteral("A01")));
  EXPECT_FALSE(RuleCustomerList::covers(text, QStringLiteral("A0")));  // no prefix match
  EXPECT_FALSE(RuleCustomerList::covers(QString(), QStringLiteral("A01")));
  const auto list = RuleCustomerList::parse(text);
  // Code and name both have to match in full, so "李" does not pass for "李二".
  EXPECT_TRUE(list.hasEntry(QStringLiteral("A02"), QStringLiteral("李二")));
  EXPECT_FALSE(list.hasEntry(QStringLiteral("A02"), QStringLiteral("李")));
}
