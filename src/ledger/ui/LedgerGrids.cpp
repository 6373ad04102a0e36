#include "ledger/ui/LedgerGrids.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "core/Numbers.h"
#include "db/ReadFailure.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NameRows.h"
#include "widgets/RecordNavigator.h"
#include "widgets/Twips.h"

namespace tovak::ledger::ui {

namespace {
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor ReceiptBack(192, 255, 192);
const QColor PaymentBack(255, 192, 255);

}  // namespace

int dataRows(const widgets::FlexGrid& grid) { return std::max(0, grid.Rows() - grid.FixedRows()); }

bool bindList(widgets::FlexGrid& grid, const Result<ListRows>& list, const QStringList& headings) {
  if (!list) {
    // Said, so that a list left empty is not taken for a list without rows.
    // Never read (opened over a lost connection): its headings over no rows.
    if (!headings.isEmpty() && grid.TextMatrix(0, 1).isEmpty()) grid.bindRows(headings, {});
    widgets::showError(&grid, db::readFailure(list.error(), QStringLiteral("帳款資料")));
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
      if (c < grid.Cols()) grid.setTextMatrix(r, c, GroupedNumber(cellAmount(grid, r, c), decimals));
}

void hideColumns(widgets::FlexGrid& grid, const std::vector<int>& columns) {
  for (int c = 0; c < grid.Cols(); ++c)
    grid.setColumnHidden(c, std::find(columns.begin(), columns.end(), c) != columns.end());
}

void fitColumns(widgets::FlexGrid& grid, const std::vector<int>& wrapped) {
  const QFontMetrics metrics(grid.font());
  // A list that wraps its names wraps its headings too rather than drawing them smaller.
  QFont smallest = grid.font();
  if (wrapped.empty()) smallest.setPointSizeF(widgets::FlexGrid::HeadingMinPoints);
  const QFontMetrics smallestHeading(smallest);
  // The cell's insets and its grid line, a pixel to spare.
  constexpr int Margin = 2 * widgets::FlexGrid::CellTextInset + 2;
  constexpr int EmptyFixedWidth = 12;
  // A name column gives way down to four ideographs, never below its heading.
  const int narrowestName = metrics.horizontalAdvance(QStringLiteral("名名名名")) + Margin;
  const auto isWrapped = [&](int c) { return std::find(wrapped.begin(), wrapped.end(), c) != wrapped.end(); };
  // Each column as wide as its heading at the list's face, and as narrow as its heading may be
  // drawn smaller: never narrower than its figures.
  std::vector<int> widths(static_cast<size_t>(grid.Cols()), 0), narrowest = widths;
  int used = 0, wrappedUsed = 0;
  for (int c = 0; c < grid.Cols(); ++c) {
    if (grid.isColumnHidden(c)) continue;
    int heading = 0, small = 0, cells = 0;
    for (int r = 0; r < grid.FixedRows(); ++r) {
      heading = std::max(heading, metrics.horizontalAdvance(grid.TextMatrix(r, c)));
      small = std::max(small, smallestHeading.horizontalAdvance(grid.TextMatrix(r, c)));
    }
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
      cells = std::max(cells, metrics.horizontalAdvance(grid.TextMatrix(r, c)));
    const auto width = [&](int text) { return c < grid.FixedCols() && text == 0 ? EmptyFixedWidth : text + Margin; };
    widths[size_t(c)] = width(std::max(heading, cells));
    narrowest[size_t(c)] = width(std::max(small, cells));
    used += widths[size_t(c)];
    if (isWrapped(c)) wrappedUsed += widths[size_t(c)];
  }
  // The room inside the frame, a vertical scroll bar taken off.
  const int room = grid.width() - 2 * grid.frameWidth() - grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int others = used - wrappedUsed;
  const double scale = used > room && wrappedUsed > 0 ? std::max(0.0, double(room - others) / wrappedUsed) : 1.0;
  if (scale < 1.0) {
    used = others;
    for (int c : wrapped) {
      if (c >= grid.Cols() || grid.isColumnHidden(c)) continue;
      int& w = widths[size_t(c)];
      const int heading = metrics.horizontalAdvance(grid.TextMatrix(0, c)) + Margin;
      w = std::min(w, std::max({narrowestName, heading, int(w * scale)}));
      narrowest[size_t(c)] = w;
      used += w;
    }
  }
  // Only a list with no room left draws its widest headings smaller, each column giving up
  // its share of what is missing.
  int spare = 0;
  for (size_t c = 0; c < widths.size(); ++c) spare += widths[c] - narrowest[c];
  const double giveUp = used > room && spare > 0 ? std::min(1.0, double(used - room) / spare) : 0.0;
  for (int c = 0; c < grid.Cols(); ++c) {
    if (grid.isColumnHidden(c)) continue;
    const size_t i = size_t(c);
    grid.setColumnWidth(c, widths[i] - int(std::ceil((widths[i] - narrowest[i]) * giveUp)));
  }
  // Names too long for their column go on over more lines: a row as tall as its longest name.
  std::vector<int> names;
  for (int c : wrapped)
    if (c < grid.Cols() && !grid.isColumnHidden(c)) names.push_back(c);
  if (!names.empty()) widgets::wrapNameRows(grid, names);
}

void ColourVoucherRows(widgets::FlexGrid& grid) {
  constexpr int KindColumn = 6;  // 類別
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
    const QColor back = grid.TextMatrix(r, KindColumn).contains(QStringLiteral("收款")) ? ReceiptBack : PaymentBack;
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
                     if (current.isValid() && current.row() != bar->currentRow()) bar->setCurrentRow(current.row());
                   });
  return bar;
}

}  // namespace tovak::ledger::ui
