#include "masterdata/ui/RateCellGrid.h"

namespace tovak::masterdata::ui {

RateCellGrid::RateCellGrid(QWidget* parent, Step next, Step previous)
    : widgets::FlexGrid(parent), next_(std::move(next)), previous_(std::move(previous)) {}

QModelIndex RateCellGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (action == MoveNext) return next_(currentIndex());
  if (action == MovePrevious) return previous_(currentIndex());
  return widgets::FlexGrid::moveCursor(action, modifiers);
}

}  // namespace tovak::masterdata::ui
