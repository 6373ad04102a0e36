#include "ledger/ui/LedgerGrids.h"

#include <QLabel>
#include <QLocale>

#include <algorithm>

#include "widgets/MessageBoxes.h"
#include "widgets/RecordNavigator.h"
#include <cmath>

namespace tovak::ledger::ui {

namespace {
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor ReceiptBack(192, 255, 192);
const QColor PaymentBack(255, 192, 255);

QString groupedAmount(double v, int decimals) {
  QString text = QLocale(QLocale::English).toString(v, 'f', decimals);
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}
}  // namespace

int dataRows(const widgets::FlexGrid& grid) { return std::max(0, grid.Rows() - grid.FixedRows()); }

bool bindList(widgets::FlexGrid& grid, const Result<ListRows>& list, const QStringList& headings) {
  if (!list) {
    // Said, so that a list left empty is not taken for a list without rows.
    // Never read (opened over a lost connection): its headings over no rows.
    if (!headings.isEmpty() && grid.TextMatrix(0, 1).isEmpty()) grid.bindRows(headings, {});
    widgets::showError(&grid, list.error());
    return false;
  }
  grid.bindRows(list->fields, list->rows);
  return true;
}

double cellAmount(const widgets::FlexGrid& grid, int row, int col) {
  QString text = grid.TextMatrix(row, col);
  text.remove(QLatin1Char(','));
  return text.toDouble();
}

void MarkNegativeAmounts(widgets::FlexGrid& grid, const std::vector<int>& columns, bool blue) {
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
    for (int c : columns) {
      if (c >= grid.Cols()) continue;
      if (cellAmount(grid, r, c) < 0)
        grid.setCellForeColor(r, c, Red);
      else if (blue)
        grid.setCellForeColor(r, c, Blue);
    }
    grid.setRowCol(r, 1);
  }
}

void formatAmounts(widgets::FlexGrid& grid, const std::vector<int>& columns, int decimals) {
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
    for (int c : columns)
      if (c < grid.Cols()) grid.setTextMatrix(r, c, groupedAmount(cellAmount(grid, r, c), decimals));
}

void hideColumns(widgets::FlexGrid& grid, const std::vector<int>& columns) {
  for (int c = 0; c < grid.Cols(); ++c)
    grid.setColumnHidden(c, std::find(columns.begin(), columns.end(), c) != columns.end());
}

void ColourVoucherRows(widgets::FlexGrid& grid) {
  constexpr int KindColumn = 6;  // 類別
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
    const QColor back =
        grid.TextMatrix(r, KindColumn).contains(QStringLiteral("收款")) ? ReceiptBack : PaymentBack;
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) grid.setCellBackColor(r, c, back);
    grid.setRowCol(r, 1);
  }
}

QWidget* makeNavigator(QWidget* parent, widgets::FlexGrid* grid, const QString& caption) {
  auto* bar = new widgets::RecordNavigator(parent);
  bar->setCaption(caption);
  bar->setModel(&grid->model());
  // The bar and the grid keep one current row; the heading row is never a record.
  QObject::connect(bar, &widgets::RecordNavigator::currentRowChanged, grid, [grid, bar](int row) {
    if (dataRows(*grid) == 0) return;
    if (row < grid->FixedRows()) {
      bar->setCurrentRow(grid->FixedRows());
      return;
    }
    if (row != grid->Row()) grid->setRowCol(row, 1);
  });
  QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, bar,
                   [bar](const QModelIndex& current) {
                     if (current.isValid() && current.row() != bar->currentRow())
                       bar->setCurrentRow(current.row());
                   });
  return bar;
}

}  // namespace tovak::ledger::ui
