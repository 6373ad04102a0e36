#pragma once
#include <functional>

#include "widgets/FlexGrid.h"

namespace tovak::masterdata::ui {

// A rate grid whose Tab and Shift+Tab (also the Tab that ends the typing of a cell) go to
// the cell its screen names, so that the walk stays on the rate cells.
class RateCellGrid : public widgets::FlexGrid {
 public:
  using Step = std::function<QModelIndex(const QModelIndex& from)>;
  RateCellGrid(QWidget* parent, Step next, Step previous);

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  Step next_, previous_;
};

}  // namespace tovak::masterdata::ui
