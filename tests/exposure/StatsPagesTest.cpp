/*
 * Tests the calculations behind the statistics and the printed pages without a database or a
 * window. Tables of cases feed PerNumberTotals, pageCount and clampPage, while the layout tests
 * call DrawExposurePage and SingleNumberPrintLines and check coordinates at the column and page
 * edges. Sizes are asserted before elements are indexed, so a short result ends the test instead
 * of reading past the end.
 */
#include <gtest/gtest.h>

#include "exposure/EntryLists.h"

#include "core/Numbers.h"
#include "exposure/ExposurePages.h"
#include "exposure/SingleNumbers.h"

namespace tovak::exposure {
namespace {

// Number n sits at index n - 1, so n must lie from 1 to the list's size.
QString totalOf(const SingleNumberList& l, int n) { return DecimalText(l[static_cast<size_t>(n - 1)].total); }

TEST(PerNumberTotals, Cases) {
  struct Case {
    const char* name;
    EntryList exposure;
    int q;
    std::vector<std::pair<int, const char*>> expected;  // number, total; every other number 0
  };
  // In the first case 05 collects 30 from the pair and 10 from the triple. Keys without a hyphen
  // add nothing, and from 05-45 in a 39-number game 05 still gets its 2 while 45 is dropped.
  // TenthsAddUp expects 0.3, which plain double addition of 0.1 and 0.2 does not give exactly.
  const Case cases[] = {
      {"PairAndTriple", listOf({{"05-12", 30}, {"05-12-33", 10}}), 49, {{5, "40"}, {12, "40"}, {33, "10"}}},
      {"Quadruple", listOf({{"01-02-03-04", 7}}), 39, {{1, "7"}, {2, "7"}, {3, "7"}, {4, "7"}}},
      {"NotRounded", listOf({{"01-02", 0.5}, {"01-03", 0.25}}), 39, {{1, "0.75"}, {2, "0.5"}, {3, "0.25"}}},
      {"TenthsAddUp", listOf({{"01-02", 0.1}, {"01-03", 0.2}}), 39, {{1, "0.3"}, {2, "0.1"}, {3, "0.2"}}},
      {"NumberKindsTakeNoPart", listOf({{"07", 3}, {"007", 3}, {"01,05,09,13,17", 3}}), 39, {}},
      {"AboveTheGameSkipped", listOf({{"05-45", 2}}), 39, {{5, "2"}}},
      {"Empty", EntryList(), 49, {}},
  };
  for (const Case& c : cases) {
    SingleNumberList list{{"99", 123}};  // an earlier press's rows do not stay
    PerNumberTotals(c.exposure, c.q, list);
    ASSERT_EQ(static_cast<int>(list.size()), c.q) << c.name;
    EXPECT_EQ(list.front().number, QStringLiteral("01"));
    EXPECT_EQ(list.back().number, QString::number(c.q));
    for (int n = 1; n <= c.q; ++n) {
      QString want = QStringLiteral("0");
      for (const auto& [num, total] : c.expected)
        if (num == n) want = QString::fromUtf8(total);
      EXPECT_EQ(totalOf(list, n), want) << c.name << " " << n;
    }
  }
}

QStringList linesOf(int n) {
  QStringList lines;
  for (int i = 1; i <= n; ++i) lines << QStringLiteral("%1 X %2").arg(i, 2, 10, QLatin1Char('0')).arg(i);
  return lines;
}

TEST(ExposurePages, PageCountsByKind) {
  struct Case {
    const char* kind;
    int n, pages;
  };
  // A page holds 36 rows in five columns for 二星, four for 三星 and three for 四星, so 180, 144 and 108
  // lines just fit and one more opens a new page. An empty list still has one page.
  const Case cases[] = {{"二星", 0, 1},   {"二星", 180, 1}, {"二星", 181, 2}, {"三星", 144, 1},
                        {"三星", 145, 2}, {"四星", 108, 1}, {"四星", 109, 2}, {"反轉", 361, 3}};
  for (const Case& c : cases) EXPECT_EQ(pageCount(c.n, QString::fromUtf8(c.kind)), c.pages) << c.kind << c.n;
}

TEST(ExposurePages, PositionsColumnsAndNumbering) {
  // 181 二星 entries: entry 181 alone at the top of page 2's first column.
  const auto second = DrawExposurePage(linesOf(181), QStringLiteral("二星"), 2, false);
  ASSERT_EQ(second.lines.size(), 1u);
  EXPECT_EQ(second.lines[0].xMm, 9);
  EXPECT_EQ(second.lines[0].yMm, 21);
  EXPECT_EQ(second.total, 181);
  const auto first = DrawExposurePage(linesOf(181), QStringLiteral("二星"), 1, false);
  ASSERT_EQ(first.lines.size(), 180u);
  EXPECT_EQ(first.lines[35].yMm, 21 + 35 * 7);
  // Index 179 is 4 × 36 + 35, the last row of the fifth column, with columns 38 mm apart.
  EXPECT_EQ(first.lines[179].xMm, 9 + 4 * 38);
  // The page total takes only the page's own entries.
  EXPECT_EQ(first.total, 180 * 181 / 2);

  // 三星: the 37th entry starts the second column at 56 mm.
  const auto three = DrawExposurePage(linesOf(145), QStringLiteral("三星"), 1, false);
  ASSERT_EQ(three.lines.size(), 144u);
  EXPECT_EQ(three.lines[36].xMm, 56);
  EXPECT_EQ(three.lines[36].yMm, 21);

  // 四星 page 2 with numbering starts at 109:.
  const auto four = DrawExposurePage(linesOf(120), QStringLiteral("四星"), 2, true);
  ASSERT_FALSE(four.lines.empty());
  // The number counts through the whole list: page 1 of 四星 took 108 entries.
  EXPECT_EQ(four.lines[0].text, QStringLiteral("109:109 X 109"));
  EXPECT_EQ(four.lines[0].xMm, 9);
}

TEST(ExposurePages, EmptyListAndPagesPastTheEnd) {
  const auto empty = DrawExposurePage({}, QStringLiteral("二星"), 1, false);
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_EQ(pageTotalText(empty.total), QStringLiteral("總碰數:0"));
  struct Case {
    double typed;
    int pages, page;
  };
  // Halves round to the even page, so both 1.5 and 2.5 give page 2, and the result is held between
  // 1 and the page count.
  for (const Case& c :
       {Case{5, 2, 2}, Case{0, 2, 1}, Case{-3, 2, 1}, Case{1.5, 3, 2}, Case{2.5, 3, 2}, Case{99999, 1, 1}})
    EXPECT_EQ(clampPage(c.typed, c.pages), c.page) << c.typed;
}

TEST(ExposurePages, HandOffLinesHeadingsAndFileNames) {
  EntryList list;
  list.append(QStringLiteral("01-02"), 250);
  list.append(QStringLiteral("05-09"), 0.5);
  EXPECT_EQ(HandOffLines(list), (QStringList{"01-02 X 250", "05-09 X 0.5"}));
  EXPECT_EQ(pageTitle(QStringLiteral("二星")), QStringLiteral("二星總碰數"));
  EXPECT_EQ(pageNumberText(QStringLiteral("2"), 5), QStringLiteral("頁碼2/5"));
  for (int p = 1; p <= 3; ++p)
    EXPECT_EQ(SavedPageName(QStringLiteral("二星"), QStringLiteral("150105"), QString::number(p), 3),
              QStringLiteral("二星總碰數_150105(%1_3).BMP").arg(p));
  // A period with a path in it stays one file name.
  const QString unsafe = SavedPageName(QStringLiteral("二星"), QStringLiteral("../x/y"), QStringLiteral("1"), 1);
  // The period becomes part of the file name, where a slash would point into another folder.
  EXPECT_FALSE(unsafe.contains(QLatin1Char('/')));
  EXPECT_FALSE(unsafe.contains(QStringLiteral("..")));
}

TEST(SingleNumberPrint, OneLineEach350TwipsAndANewPageEvery40) {
  SingleNumberList list;
  for (int n = 1; n <= 49; ++n)
    list.push_back({QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), n == 7 ? 1250.0 : 0.5});
  const auto lines = SingleNumberPrintLines(list);
  ASSERT_EQ(lines.size(), 49u);
  EXPECT_EQ(lines[6].text, QStringLiteral("07 單隻*1250"));
  EXPECT_EQ(lines[0].yTwips, 1400);
  EXPECT_EQ(lines[1].yTwips, 1750);
  EXPECT_EQ(lines[39].page, 0);
  // Index 40 is the 41st line: pages count from 0, and y starts again at 1400 after rising by 350
  // per line.
  EXPECT_EQ(lines[40].page, 1);
  EXPECT_EQ(lines[40].yTwips, 1400);
  EXPECT_EQ(lines[40].xTwips, 1000);
  EXPECT_EQ(lines[0].text, QStringLiteral("01 單隻*0.5"));
}

}  // namespace
}  // namespace tovak::exposure
