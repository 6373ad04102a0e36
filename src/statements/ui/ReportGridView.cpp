#include "statements/ui/ReportGridView.h"

#include <QColor>

#include "widgets/FlexGrid.h"

namespace tovak::statements::ui {

void showReportGrid(widgets::FlexGrid& grid, const ReportGrid& cells) {
  int cols = 0;
  for (const auto& row : cells.rows) cols = std::max(cols, int(row.size()));
  grid.setRows(0);
  grid.setCols(cols);
  grid.setRows(cells.rowCount());
  for (int r = 0; r < cells.rowCount(); ++r)
    for (int c = 0; c < cells.rows[size_t(r)].size(); ++c) grid.setTextMatrix(r, c, cells.text(r, c));
  for (const auto& [cell, rgb] : cells.fore) grid.setCellForeColor(cell.first, cell.second, QColor::fromRgb(rgb));
  for (const auto& [cell, rgb] : cells.back) grid.setCellBackColor(cell.first, cell.second, QColor::fromRgb(rgb));
  for (const auto& cell : cells.bold) grid.setCellFontBold(cell.first, cell.second, true);
}

}  // namespace tovak::statements::ui
