// The free merge of equal neighbouring cells under per-row and per-column switches.
#include "widgets/FreeMerge.h"
#include "widgets/FlexGrid.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tovak::widgets;

namespace {

struct MergeCase {
  const char* name;
  std::vector<QStringList> cells;
  std::vector<bool> rowSwitch;
  std::vector<bool> colSwitch;
  std::vector<MergeBlock> expected;
};

std::vector<MergeBlock> blocksOf(const MergeCase& c) {
  const int rows = int(c.cells.size());
  const int cols = rows ? int(c.cells[0].size()) : 0;
  return freeMergeBlocks(
      rows, cols, [&](int r, int col) { return c.cells[size_t(r)][col]; }, c.rowSwitch, c.colSwitch);
}

}  // namespace

TEST(FreeMerge, EqualNeighboursJoinOnlyWhereTheirSwitchesAllow) {
  const std::vector<MergeCase> cases = {
      {"row switch on: a run of equal texts joins along the row",
       {{"a", "x", "x", "x", "b"}},
       {true},
       {},
       {{0, 1, 1, 3}}},
      {"row switch off: nothing joins along the row", {{"a", "x", "x", "x", "b"}}, {false}, {}, {}},
      {"column switch on: equal texts join down the column",
       {{"07", "下注"}, {"07", "中獎"}, {"12", "下注"}},
       {false, false, false},
       {true, false},
       {{0, 0, 2, 1}}},
      {"column switch off: nothing joins down the column",
       {{"07", "x"}, {"07", "x"}},
       {false, false},
       {false, false},
       {}},
      {"empty texts are equal texts and join", {{"", ""}, {"", ""}}, {true, false}, {false, false}, {{0, 0, 1, 2}}},
      {"a run along rows reaches down while every column and row allows it",
       {{"p", "w", "w"}, {"p", "w", "w"}, {"q", "w", "w"}},
       {true, true, false},
       {true, true, true},
       {{0, 0, 2, 1}, {0, 1, 2, 2}}},
      {"a run does not reach down through a column whose switch is off",
       {{"w", "w"}, {"w", "w"}},
       {true, true},
       {true, false},
       {{0, 0, 1, 2}, {1, 0, 1, 2}}},
      {"different texts stay apart even with every switch on",
       {{"12.50", "12.5"}, {"3.0", "3"}},
       {true, true},
       {true, true},
       {}},
      {"switch lists shorter than the grid count as off", {{"a", "a"}, {"a", "a"}}, {}, {}, {}},
      {"a run along a row stops at a cell a block from above holds",
       {{"x", "a"}, {"a", "a"}},
       {false, true},
       {false, true},
       {{0, 1, 2, 1}}},
  };
  for (const MergeCase& c : cases) EXPECT_EQ(blocksOf(c), c.expected) << c.name;
}

TEST(FreeMerge, GridBlocksFollowTextsAndSwitchesAsTheyChange) {
  FlexGrid g;
  g.setRows(4);
  g.setCols(5);
  for (int r = 1; r < 4; ++r) g.setTextMatrix(r, 1, QStringLiteral("07"));
  for (int c = 2; c < 5; ++c) g.setTextMatrix(3, c, QStringLiteral("(12 85)X1.5"));
  g.setFreeMerge(true);
  g.setMergeCol(1, true);
  g.setMergeRow(3, true);
  EXPECT_EQ(g.mergedRange(2, 1), (MergeBlock{1, 1, 3, 1}));
  EXPECT_EQ(g.mergedRange(3, 4), (MergeBlock{3, 2, 1, 3}));

  // A changed text splits its block at once.
  g.setTextMatrix(3, 1, QStringLiteral("08"));
  EXPECT_EQ(g.mergedRange(1, 1), (MergeBlock{1, 1, 2, 1}));
  // A removed row takes its switch along: the row that moves up keeps its own (off).
  g.setTextMatrix(2, 2, QStringLiteral("z"));
  g.setTextMatrix(2, 3, QStringLiteral("z"));
  g.model().removeRow(1);
  EXPECT_FALSE(g.MergeRow(1));
  EXPECT_TRUE(g.MergeRow(2));
  EXPECT_EQ(g.mergedRange(1, 2), (MergeBlock{1, 2, 1, 1}));
  EXPECT_EQ(g.mergedRange(2, 3), (MergeBlock{2, 2, 1, 3}));

  // Off again: no block stays.
  g.setFreeMerge(false);
  EXPECT_EQ(g.mergedRange(2, 3), (MergeBlock{2, 3, 1, 1}));
}

// Texts written many at once (a whole list filled) change the blocks as texts written one by
// one do.
TEST(FreeMerge, BlocksFollowTextsWrittenManyAtOnce) {
  FlexGrid g;
  g.setRows(4);
  g.setCols(2);
  g.setTextMatrix(0, 1, QStringLiteral("姓名"));
  for (int r = 1; r < 4; ++r) g.setTextMatrix(r, 1, QString::number(r));
  g.setFreeMerge(true);
  g.setMergeCol(1, true);
  ASSERT_EQ(g.mergedRange(2, 1), (MergeBlock{2, 1, 1, 1}));
  g.writeCells([&] {
    for (int r = 1; r < 4; ++r) g.setTextMatrix(r, 1, QStringLiteral("甲"));
  });
  EXPECT_EQ(g.mergedRange(2, 1), (MergeBlock{1, 1, 3, 1}));
}

TEST(FreeMerge, AJoinedBlockIsDrawnAsOneCell) {
  FlexGrid g;
  g.setRows(2);
  g.setCols(3);
  g.setFixedRows(0);
  g.setFixedCols(0);
  for (int c = 0; c < 3; ++c) g.setColumnWidth(c, 40);
  g.setTextMatrix(1, 0, QStringLiteral("w"));
  g.setTextMatrix(1, 1, QStringLiteral("w"));
  g.setTextMatrix(1, 2, QStringLiteral("w"));
  g.setFreeMerge(true);
  g.setMergeRow(1, true);
  QImage img(g.contentSize(), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    g.paintGrid(p);
  }
  // No grid line between the joined cells of row 1, but one in row 0: a single pixel where
  // the two cells meet, never a doubled border.
  const int y1 = g.rowHeight(0) + g.rowHeight(1) / 2;
  const int y0 = g.rowHeight(0) / 2;
  for (int x : {38, 39, 40, 41}) EXPECT_EQ(img.pixelColor(x, y1), QColor(Qt::white)) << x;
  int ruled = 0;
  for (int x = 36; x <= 43; ++x) ruled += img.pixelColor(x, y0) != QColor(Qt::white);
  EXPECT_EQ(ruled, 1);
  // Across: the rule between rows 0 and 1 is one pixel too.
  int across = 0;
  for (int y = g.rowHeight(0) - 3; y <= g.rowHeight(0) + 3; ++y) across += img.pixelColor(20, y) != QColor(Qt::white);
  EXPECT_EQ(across, 1);
}
