/*
 * A printed list of draws is checked as plain data, with no printer: layDrawList turns draws into
 * cells with text, position and page, eight cells to a draw. defaultPrintRange, printRangeAccepted
 * and drawsInRange choose which periods go on the list. Positions and texts are compared exactly,
 * so a change of the layout's measures shows up here.
 */
#include <gtest/gtest.h>

#include "draws/DrawListPrint.h"

namespace tovak::draws {
namespace {

// Draws come oldest first: draws(3) has periods 130001, 130002 and 130003, each with numbers 01 to
// 06 and special 49.
std::vector<Draw> draws(int n) {
  std::vector<Draw> out;
  for (int i = 0; i < n; ++i) {
    Draw d;
    d.period = QStringLiteral("13%1").arg(i + 1, 4, 10, QLatin1Char('0'));
    for (int c = 0; c < 6; ++c) d.numbers[c] = QStringLiteral("%1").arg(c + 1, 2, 10, QLatin1Char('0'));
    d.special = QStringLiteral("49");
    out.push_back(d);
  }
  return out;
}

// The period cell of draw i (every draw has 8 cells: period and seven numbers).
const PrintCell& periodCell(const DrawListSheets& s, int i) { return s.cells[static_cast<size_t>(i) * 8]; }

TEST(DrawListPrint, TwentyFiveRowsAColumnTwoColumnsAPage) {
  const DrawListSheets s = layDrawList(draws(51));
  EXPECT_EQ(s.pages, 2);
  ASSERT_EQ(s.cells.size(), 51u * 8);
  // Row k's top is 500 + 567k; the period stands 141 left of the block.
  EXPECT_EQ(periodCell(s, 0).x, 409);
  // The first draw stands in row 1, at 500 + 567 = 1067, and the 25th in row 25, at 500 + 25 * 567
  // = 14675.
  EXPECT_EQ(periodCell(s, 0).y, 1067);
  EXPECT_EQ(periodCell(s, 24).x, 409);
  EXPECT_EQ(periodCell(s, 24).y, 14675);
  EXPECT_EQ(periodCell(s, 25).x, 6096);  // the 26th heads the right column
  EXPECT_EQ(periodCell(s, 25).y, 1067);
  EXPECT_EQ(periodCell(s, 25).page, 0);
  EXPECT_EQ(periodCell(s, 49).y, 14675);
  EXPECT_EQ(periodCell(s, 50).page, 1);  // the 51st opens page 2 at the top left
  EXPECT_EQ(periodCell(s, 50).x, 409);
  EXPECT_EQ(periodCell(s, 50).y, 1067);
  // Numbers are 567 apart, and the right column is the left one moved by 5687: 1684 becomes 7371,
  // as the period's 409 becomes 6096.
  const int left[] = {1684, 2251, 2818, 3385, 3952, 4519, 5086};
  const int right[] = {7371, 7938, 8505, 9072, 9639, 10206, 10773};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(s.cells[1 + c].x, left[c]);
    // 25 * 8 passes over the left column's draws, and + 1 over the period cell.
    EXPECT_EQ(s.cells[25 * 8 + 1 + c].x, right[c]);
  }
  EXPECT_EQ(s.cells[1].text, "01");
  EXPECT_EQ(s.cells[7].text, "49");
}

TEST(DrawListPrint, PageCountHasNoEmptyPageAfterAFullOne) {
  // An empty list still takes one page; 100 draws fill two and the 101st opens a third.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {25, 1}, {26, 1}, {50, 1}, {51, 2}, {100, 2}, {101, 3}};
  for (auto [n, pages] : cases) EXPECT_EQ(layDrawList(draws(n)).pages, pages) << n;
}

TEST(DrawListPrint, CellTexts) {
  Draw d;
  d.period = QStringLiteral("000105");
  d.numbers = {QStringLiteral("7"),  QStringLiteral("07"), QStringLiteral("0"),
               QStringLiteral("39"), QStringLiteral("12"), std::nullopt};
  const DrawListSheets s = layDrawList({d});
  QStringList texts;
  for (const PrintCell& c : s.cells) texts << c.text;
  // Numbers keep their slot order and are padded to two digits. Missing ones still take a cell,
  // which keeps eight cells to a draw.
  EXPECT_EQ(texts, (QStringList{" 105", "07", "07", "00", "39", "12", "", ""}));
}

TEST(DrawListPrint, DefaultRangeAndItsCheck) {
  QStringList periods;  // newest first
  for (int i = 60; i >= 1; --i) periods << QStringLiteral("13%1").arg(i, 4, 10, QLatin1Char('0'));
  auto r = defaultPrintRange(periods);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->first, "130001");
  EXPECT_EQ(r->second, "130051");          // 50 draws newer: 51 draws
  r = defaultPrintRange(periods.mid(30));  // 30 draws: oldest and newest
  EXPECT_EQ(r->first, "130001");
  EXPECT_EQ(r->second, "130030");
  EXPECT_FALSE(defaultPrintRange({}));

  EXPECT_TRUE(printRangeAccepted("130001", "130002"));
  EXPECT_FALSE(printRangeAccepted("", "130002"));
  EXPECT_FALSE(printRangeAccepted("130001", ""));
  EXPECT_TRUE(printRangeAccepted("130002", "130002"));  // a range of one draw
  EXPECT_FALSE(printRangeAccepted("130003", "130002"));
}

TEST(DrawListPrint, RangeIsInclusiveAndOldestFirst) {
  std::vector<Draw> all = draws(10);
  // Newest first on the way in, so the order of the result is the work of drawsInRange.
  std::reverse(all.begin(), all.end());
  const auto in = drawsInRange(all, "130003", "130006");
  ASSERT_EQ(in.size(), 4u);
  EXPECT_EQ(in.front().period, "130003");
  EXPECT_EQ(in.back().period, "130006");
}

}  // namespace
}  // namespace tovak::draws
