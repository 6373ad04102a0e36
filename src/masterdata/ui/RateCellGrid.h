#pragma once
#include "masterdata/RateScratch.h"
#include "widgets/FlexGrid.h"

namespace tovak::masterdata::ui {

// A rate grid whose Tab and Shift+Tab (also the Tab that ends the typing of a cell) walk over
// its rate cells only, in number order. Enter pressed while no cell is typed into goes to the
// next cell too, unless the screen takes it first.
class RateCellGrid : public widgets::FlexGrid {
 public:
  RateCellGrid(QWidget* parent, RateCells cells);
  // The headings and labels around the rate cells take no typing (once rows and columns are set).
  void keepLabelsFromTyping();

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QModelIndex cellIndex(GridCell c) { return model().index(c.row, c.col); }
  GridCell current() const { return {currentIndex().row(), currentIndex().column()}; }
  RateCells cells_;
};

}  // namespace tovak::masterdata::ui
