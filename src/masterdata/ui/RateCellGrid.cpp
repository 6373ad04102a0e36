/*
 * Holds the movement keys of a rate grid to one rectangle of cells. Tab, Shift+Tab and Enter take
 * their target from the same two step functions, and the cells outside the rectangle can be made
 * read-only.
 */
#include "masterdata/ui/RateCellGrid.h"

#include <QKeyEvent>

namespace tovak::masterdata::ui {

RateCellGrid::RateCellGrid(QWidget* parent, RateCells cells) : widgets::FlexGrid(parent), cells_(cells) {}

void RateCellGrid::keepLabelsFromTyping() {
  for (int r = 0; r < model().rowCount(); ++r)
    for (int c = 0; c < model().columnCount(); ++c) {
      if (r >= cells_.firstRow && r <= cells_.lastRow && c >= cells_.firstCol && c <= cells_.lastCol) continue;
      QStandardItem* it = model().item(r, c);
      // A cell never written has no item, so one is made here to carry the flag.
      if (!it) model().setItem(r, c, it = new QStandardItem);
      it->setEditable(false);
    }
}

QModelIndex RateCellGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (action == MoveNext) return cellIndex(nextRateCell(cells_, current()));
  if (action == MovePrevious) return cellIndex(previousRateCell(cells_, current()));
  return widgets::FlexGrid::moveCursor(action, modifiers);
}

// While a cell is being typed into, Enter goes to the base class.
void RateCellGrid::keyPressEvent(QKeyEvent* event) {
  // Not handed on: the screen's default button would take it.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
    setCurrentIndex(cellIndex(nextRateCell(cells_, current())));
    event->accept();
    return;
  }
  widgets::FlexGrid::keyPressEvent(event);
}

}  // namespace tovak::masterdata::ui
