/*
 * Checks that a grid and a list report a row as chosen when a key or a click reaches it, but not
 * when the program sets it. Both tests show a 300 by 200 widget, start a signal spy, set a row
 * from code, then replay a table of keys. Each key starts from the row the last one left, so the
 * order of the table entries matters. The spy is cleared before each action, so its count belongs
 * to that action alone.
 */
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "support/OperatorInput.h"
#include "widgets/FlexGrid.h"
#include "widgets/ListView.h"

using namespace tovak;
using widgets::FlexGrid;
using widgets::ListView;

namespace {

struct Move {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int row;  // the row current after the key; -1: where a page ends (the view's height decides)
};

// From row 5 of 30 (row 0 the heading), each key in turn.
const Move GridMoves[] = {
    {Qt::Key_Down, {}, 6},
    {Qt::Key_Up, {}, 5},
    {Qt::Key_PageDown, {}, -1},
    {Qt::Key_PageUp, {}, -1},
    {Qt::Key_End, Qt::ControlModifier, 30},
    {Qt::Key_Home, Qt::ControlModifier, 0},
};

TEST(RowChoice, GridRowReachedByKeyOrClickIsChosen) {
  FlexGrid grid;
  grid.setRows(31);
  grid.setCols(3);
  // Row 0 gets no text; row r reads 100 + r, so row 5 shows 105.
  for (int r = 1; r < 31; ++r) grid.setTextMatrix(r, 1, QString::number(100 + r));
  grid.resize(300, 200);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.setFocus();
  // The spy must be connected before the row is set, or the zero count below would prove nothing.
  QSignalSpy chosen(&grid, &FlexGrid::rowChosen);
  ASSERT_TRUE(grid.setRowCol(5, 1).ok());
  EXPECT_EQ(chosen.count(), 0) << "a row the program sets is not chosen";

  for (const Move& m : GridMoves) {
    const int before = grid.Row();
    chosen.clear();
    QTest::keyClick(&grid, m.key, m.modifiers);
    const int now = grid.Row();
    if (m.row >= 0) {
      ASSERT_EQ(now, m.row) << "key " << m.key;
    }
    // For the page keys this is the only check on movement, since their -1 skips the exact row.
    ASSERT_NE(now, before) << "key " << m.key;
    // Ctrl+Home lands on row 0, a fixed row, so it takes the other branch and must leave the spy
    // empty.
    if (now >= grid.FixedRows()) {
      ASSERT_EQ(chosen.count(), 1) << "key " << m.key;
      EXPECT_EQ(chosen.at(0).at(0).toInt(), now);
    } else {
      EXPECT_EQ(chosen.count(), 0) << "the heading row is never chosen";
    }
  }

  chosen.clear();
  test::clickRow(&grid, 3);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toInt(), 3);
  chosen.clear();
  test::clickRow(&grid, 0);
  EXPECT_EQ(chosen.count(), 0) << "a click on the heading chooses nothing";
}

// The same keys in a list, whose rows have no heading row among them (Home and End alone).
const Move ListMoves[] = {
    {Qt::Key_Down, {}, 6},    {Qt::Key_Up, {}, 5},   {Qt::Key_PageDown, {}, -1},
    {Qt::Key_PageUp, {}, -1}, {Qt::Key_End, {}, 29}, {Qt::Key_Home, {}, 0},
};

TEST(RowChoice, ListRowReachedByKeyOrClickIsChosen) {
  ListView list;
  list.setColumnCount(1);
  // The list takes ownership of each item and deletes it with itself.
  for (int r = 0; r < 30; ++r) list.addTopLevelItem(new QTreeWidgetItem({QString::number(100 + r)}));
  list.resize(300, 200);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  list.setFocus();
  QSignalSpy chosen(&list, &ListView::rowChosen);
  list.setCurrentItem(list.topLevelItem(5));
  EXPECT_EQ(chosen.count(), 0) << "a row the program sets is not chosen";

  for (const Move& m : ListMoves) {
    const int before = list.indexOfTopLevelItem(list.currentItem());
    chosen.clear();
    QTest::keyClick(&list, m.key, m.modifiers);
    const int now = list.indexOfTopLevelItem(list.currentItem());
    if (m.row >= 0) {
      ASSERT_EQ(now, m.row) << "key " << m.key;
    }
    ASSERT_NE(now, before) << "key " << m.key;
    // This must stop the test on failure, because at(0) below needs a recorded signal.
    ASSERT_EQ(chosen.count(), 1) << "key " << m.key;
    EXPECT_EQ(chosen.at(0).at(0).value<QTreeWidgetItem*>(), list.currentItem());
  }

  // Home left one signal in the spy and row 0 current, so the click on row 3 is a real move.
  chosen.clear();
  test::clickRow(&list, 3, 0);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).value<QTreeWidgetItem*>(), list.topLevelItem(3));
}

}  // namespace
