/*
 * Checks the parts of bet entry that need no database: page box input, window layout, help texts,
 * and the lookup and sorting of party rows. Each test feeds plain values to a function and
 * compares the result. The page box works in two steps, a limit on each key and a conversion on
 * Enter, and their upper limits differ, so the order of the two counts.
 */
#include <gtest/gtest.h>

#include "betting/EntryLayout.h"
#include "betting/EntryPages.h"
#include "betting/EntryParties.h"
#include "betting/SyntaxHelp.h"

namespace tovak::test {
namespace {

using namespace tovak::betting;

// A result outside 1 to 10000 gives no page. 2.5 goes to 2 and 3.5 to 4, each to its even
// neighbour, and the eleven digits must give nothing instead of overflowing an int.
TEST(EntryPages, EnterTakesTheLeadingNumberRoundedHalfToEven) {
  struct Case {
    const char* typed;
    std::optional<int> page;
  } cases[] = {
      {"3", 3},
      {"12abc", 12},
      {"2.5", 2},
      {"3.5", 4},
      {"0", std::nullopt},
      {"-3", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"10000", 10000},
      {"10001", std::nullopt},
      {"99999999999", std::nullopt},
      {" 7", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(pageOnEnter(QString::fromUtf8(c.typed)), c.page) << c.typed;
}

// Above the limit the whole text becomes 9999, letters included; otherwise it stays as typed.
TEST(EntryPages, AKeyInThePageBoxLimitsItTo9999) {
  EXPECT_EQ(limitPageBox("10000"), "9999");
  EXPECT_EQ(limitPageBox("12345abc"), "9999");
  EXPECT_EQ(limitPageBox("9999"), "9999");
  EXPECT_EQ(limitPageBox("12abc"), "12abc");
  EXPECT_EQ(limitPageBox("abc"), "abc");
  // Ten thousand typed and Enter: the key limits first, so the page is 9999.
  EXPECT_EQ(pageOnEnter(limitPageBox("10000")), 9999);
}

TEST(EntryLayout, AWindowOf18000By12000) {
  // The numbers hang together: customerLeft is the panel width + 200, and upperLeft is 11450 +
  // 2952 + 300 = 14702. The buttons run from right to left, 1300 apart.
  const EntryLayout l = computeEntryLayout(18000, 12000);
  EXPECT_EQ(l.panelWidth, 11250);
  EXPECT_EQ(l.panelHeight, 6156);
  EXPECT_EQ(l.helpWidth, 6750);
  EXPECT_EQ(l.amountFrameLeft, 6850);
  EXPECT_EQ(l.customerLeft, 11450);
  EXPECT_EQ(l.upperLeft, 14702);
  EXPECT_EQ(l.sideWidth, 2952);
  EXPECT_NEAR(l.listHeight, 3728, 1);
  EXPECT_EQ(l.gridTop, 7116);
  EXPECT_EQ(l.gridHeight, 2384);
  EXPECT_EQ(l.betTextFont, 18);
  EXPECT_EQ(l.listFont, 13);
  EXPECT_EQ(l.searchFont, 25);
  EXPECT_EQ(l.buttonLefts, (std::array<int, 3>{10050, 8750, 7450}));
}

TEST(EntryLayout, AboutTheDesignedSizeAndSmallWindows) {
  const EntryLayout l = computeEntryLayout(16785, 11070);
  EXPECT_NEAR(l.panelWidth, 10490, 2);
  EXPECT_NEAR(l.panelHeight, 5679, 2);
  EXPECT_NEAR(l.helpWidth, 5990, 2);
  EXPECT_NEAR(l.sideWidth, 2753, 2);
  EXPECT_NEAR(l.listHeight, 3439, 2);
  EXPECT_NEAR(l.gridTop, 6639, 2);
  EXPECT_EQ(l.betTextFont, 16);
  EXPECT_EQ(l.listFont, 12);
  EXPECT_EQ(l.searchFont, 23);
  // Small windows give negative sizes, so a caller has to check them before use.
  EXPECT_LT(computeEntryLayout(7100, 9000).helpWidth, 0);  // kept by the screen
  EXPECT_LT(computeEntryLayout(7000, 9000).amountFrameLeft, 0);
  EXPECT_LT(computeEntryLayout(9000, 7000).gridHeight, 0);
}

TEST(SyntaxHelp, TextsAsWritten) {
  EXPECT_EQ(syntaxHelpLines(0).size(), 6);
  EXPECT_EQ(syntaxHelpLines(1).size(), 2);
  EXPECT_EQ(syntaxHelpLines(2).size(), 3);
  EXPECT_EQ(syntaxHelpLines(3).size(), 7);
  EXPECT_EQ(syntaxHelpLines(4).size(), 6);
  EXPECT_EQ(syntaxHelpLines(5).size(), 4);
  EXPECT_EQ(syntaxHelpLines(6).size(), 3);
  // A line break follows each line, the last one included.
  EXPECT_EQ(syntaxHelpText(1), QStringLiteral("1:特別號:例01,02,03,04 則輸入01020304\r\n"
                                              "2:2頭輸入2.(2點),3尾則輸入.3(點3)\r\n"));
  EXPECT_EQ(syntaxHelpLines(4).front(), QStringLiteral("1:例:01-02,01-03連碰則輸入010203共2碰 "));
  EXPECT_EQ(syntaxHelpLines(4)[1], QStringLiteral("2:例:01-02-03,01-02-04,01-03-04連碰則輸入01020304天三共3碰 "));
  EXPECT_EQ(syntaxHelpLines(3)[6], QStringLiteral("7:順號:例012,123,234 則輸012/"));
  EXPECT_EQ(syntaxHelpLines(5)[3], QStringLiteral("4:輸入5~12隻,5選輸入5隻,12選輸入12隻"));
}

TEST(PartyLists, MatchingAndSorting) {
  // The match is exact: case and a trailing blank count, and an empty text finds the empty cell.
  const QStringList cells{"C02", "C01", "C01", ""};
  EXPECT_EQ(findMatchingRow(cells, "C01"), 1);  // nearer the top wins
  EXPECT_EQ(findMatchingRow(cells, "c01"), -1);
  EXPECT_EQ(findMatchingRow(cells, "C01 "), -1);
  EXPECT_EQ(findMatchingRow(cells, ""), 3);
  EXPECT_EQ(findMatchingRow({}, ""), -1);

  // Pages sort as numbers, highest first; as text, 7 would stand above 12. A row without a page
  // goes last.
  std::vector<PartyListRow> rows{{"A", "a", "5"}, {"B", "b", ""}, {"C", "c", "12"}, {"D", "d", "7"}};
  sortByPage(rows);
  QStringList pages;
  for (const auto& r : rows) pages << r.page;
  EXPECT_EQ(pages, (QStringList{"12", "7", "5", ""}));
  sortByCode(rows);
  EXPECT_EQ(rows.front().code, "A");
  EXPECT_EQ(rows.back().code, "D");
}

}  // namespace
}  // namespace tovak::test
