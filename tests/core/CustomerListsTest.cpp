/*
 * Checks two customer lists that are kept as text, and a lookup over the second. CustomerGroupList
 * is items joined by commas; RuleCustomerList is a run of ";code,name" entries. The tests parse a
 * text, query or change the list, and compare the text it writes back. RuleCustomerCover is tested
 * apart because it follows the raw text, and so differs from the parsed list on entries without a
 * comma.
 */
#include <gtest/gtest.h>

#include "core/CustomerGroupList.h"
#include "core/RuleCustomerList.h"

using namespace tovak;

TEST(CustomerGroupList, SplitJoinAndExactItems) {
  struct Case {
    const char* text;
    QStringList items;
  };
  const Case cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A,B", {"A", "B"}},
      {"A, B", {"A", " B"}},  // a blank after the comma is part of the item
      {"B,CA", {"B", "CA"}},
  };
  for (const auto& c : cases) {
    const auto list = CustomerGroupList::parse(QString::fromUtf8(c.text));
    EXPECT_EQ(list.items(), c.items) << c.text;
    // Writing gives back the very text that was read, blanks included, so parsing and saving
    // changes nothing.
    EXPECT_EQ(list.text(), QString::fromUtf8(c.text)) << c.text;
  }
  // Items compare whole: "A" is not found inside "AB", and "C" is not found because the item is "
  // C".
  const auto list = CustomerGroupList::parse(QStringLiteral("AB,B, C"));
  EXPECT_FALSE(list.contains(QStringLiteral("A")));
  EXPECT_TRUE(list.contains(QStringLiteral("AB")));
  EXPECT_FALSE(list.contains(QStringLiteral("C")));
  EXPECT_TRUE(CustomerGroupList::parse(QString()).isEmpty());
}

TEST(CustomerGroupList, ReplaceEveryEqualItemOnly) {
  struct Case {
    const char* before;
    const char* after;
    int replaced;
  };
  const Case cases[] = {
      {"A,B", "C,B", 1},
      {"B,A,A", "B,C,C", 2},
      {"AB", "AB", 0},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    auto list = CustomerGroupList::parse(QString::fromUtf8(c.before));
    // Changes the list in place and returns how many items changed; "B,A,A" gives 2 and keeps both
    // copies.
    EXPECT_EQ(list.replace(QStringLiteral("A"), QStringLiteral("C")), c.replaced) << c.before;
    EXPECT_EQ(list.text(), QString::fromUtf8(c.after)) << c.before;
  }
}

TEST(CustomerGroupList, SeparatorsAreRefused) {
  // A name holding either character would fall apart when its list is parsed again.
  EXPECT_TRUE(holdsListSeparator(QStringLiteral("A,B")));
  EXPECT_TRUE(holdsListSeparator(QStringLiteral("A;B")));
  EXPECT_FALSE(holdsListSeparator(QStringLiteral("王小明")));
}

TEST(RuleCustomerList, ParseAppendAndFind) {
  struct Case {
    const char* text;
    std::vector<RuleCustomerList::Entry> entries;
    const char* written;
  };
  // The written text can differ from the one read: ";003" gains its comma, and the "x" before the
  // first ";" is dropped.
  const Case cases[] = {
      {"", {}, ""},
      {";001,王", {{"001", "王"}}, ";001,王"},
      {";001,王;002,李", {{"001", "王"}, {"002", "李"}}, ";001,王;002,李"},
      {";003", {{"003", ""}}, ";003,"},
      {"x;1,A", {{"1", "A"}}, ";1,A"},
  };
  for (const auto& c : cases) {
    const auto list = RuleCustomerList::parse(QString::fromUtf8(c.text));
    EXPECT_EQ(list.entries(), c.entries) << c.text;
    EXPECT_EQ(list.text(), QString::fromUtf8(c.written)) << c.text;
  }
  auto list = RuleCustomerList::parse(QString());
  // Even the first entry gets a leading ";", since parsing ignores what stands before one.
  list.append(QStringLiteral("7"), QStringLiteral("張"));
  EXPECT_EQ(list.text(), QStringLiteral(";7,張"));
  list.append(QStringLiteral("8"), QStringLiteral("陳"));
  EXPECT_EQ(list.text(), QStringLiteral(";7,張;8,陳"));
  // Looks at codes only; the name "陳" finds nothing below.
  EXPECT_EQ(list.findByCode(QStringLiteral("8"))->name, QStringLiteral("陳"));
  EXPECT_FALSE(list.findByCode(QStringLiteral("陳")).has_value());
  EXPECT_EQ(RuleCustomerList::entryText(QStringLiteral("1"), QStringLiteral("A")), QStringLiteral(";1,A"));
}

TEST(RuleCustomerList, RenameByCodeKeepsOthers) {
  auto list = RuleCustomerList::parse(QStringLiteral(";1,A;2,B;1,A"));
  // Changes the name of both entries with code "1", leaving codes and order alone.
  EXPECT_EQ(list.renameCode(QStringLiteral("1"), QStringLiteral("Z")), 2);
  EXPECT_EQ(list.text(), QStringLiteral(";1,Z;2,B;1,Z"));
  EXPECT_EQ(list.renameCode(QStringLiteral("9"), QStringLiteral("Z")), 0);
}

TEST(RuleCustomerCover, AnswersAsTheListTextDoes) {
  // Covered: the text holds ";" + code + ",".
  struct Case {
    const char* text;
    const char* code;
    bool covered;
  };
  // ";K071,丙" does not hold ";K07,", as a "1" follows the 7. ";K0,7,甲" holds both ";K0," and
  // ";K0,7,", so it covers both codes. RuleCustomerList::parse keeps an entry without a comma, but
  // here it covers nobody.
  const Case cases[] = {
      {";K07,甲", "K07", true},
      {";K071,丙", "K07", false},  // a longer code is another customer
      {";K071,丙;K07,甲", "K07", true},
      {";K07", "K07", false},  // an entry without "," covers nobody
      {";K07;K08,乙", "K07", false},
      {"K07,甲", "K07", false},      // nothing before the first ";" is an entry
      {";甲,K07,乙", "K07", false},  // a name is no code
      {";,無名", "", true},
      {";K07,甲", "", false},
      {"", "K07", false},
      {";;K07,甲", "K07", true},
      {";K0;7,甲", "K0;7", true},  // codes holding a separator are looked up in the text
      {";K0,7,甲", "K0,7", true},
      {";K0,7,甲", "K0", true},
      {";K0,甲", "K0,7", false},
  };
  for (const Case& c : cases) {
    const RuleCustomerCover cover(QString::fromUtf8(c.text));
    EXPECT_EQ(cover.covers(QString::fromUtf8(c.code)), c.covered) << c.text << " / " << c.code;
  }
}
