/*
 * Shows EditableRows one selected row at a time and hands their pending edits to a save callback.
 * setRows comes first: without rows, saveBatch succeeds with nothing done and setCurrentRow
 * reports -1. Row changes go out through currentRowChanged.
 */
#include "widgets/EditableTable.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace tovak::widgets {

EditableTable::EditableTable(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void EditableTable::setRows(EditableRows* rows) {
  rows_ = rows;
  setModel(rows);
  // setModel installs a new selection model, so this connection must come after it.
  connect(
      selectionModel(), &QItemSelectionModel::currentRowChanged, this,
      [this](const QModelIndex& now, const QModelIndex&) { emit currentRowChanged(now.isValid() ? now.row() : -1); });
}

void EditableTable::showOnlyColumns(const QStringList& names) {
  if (!rows_) return;
  for (int c = 0; c < rows_->columnCount(); ++c) setColumnHidden(c, !names.contains(rows_->columns()[c]));
}

Status EditableTable::saveBatch() {
  if (!rows_) return {};
  const auto changes = rows_->pendingChanges();
  // Nothing pending counts as success, even with no save callback set.
  if (changes.empty()) return {};
  if (!save_) return Error{QStringLiteral("無法儲存")};
  if (auto s = save_(changes); !s) return s;
  // Accepting before the save succeeds would lose the pending edits on failure.
  rows_->acceptChanges();
  return {};
}

int EditableTable::currentRow() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

void EditableTable::setCurrentRow(int row) {
  if (!rows_ || row < 0 || row >= rows_->rowCount()) {
    setCurrentIndex({});
    emit currentRowChanged(-1);
    return;
  }
  // Takes the first visible column, so 2 when 0 and 1 are hidden; the last column is taken even if
  // hidden.
  int column = 0;
  while (column < rows_->columnCount() - 1 && isColumnHidden(column)) ++column;
  // The selection only reports a change of row; the same row is announced here.
  const bool sameRow = currentIndex().isValid() && currentIndex().row() == row;
  setCurrentIndex(rows_->index(row, column));
  if (sameRow) emit currentRowChanged(row);
}

}  // namespace tovak::widgets
