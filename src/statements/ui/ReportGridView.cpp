#include "statements/ui/ReportGridView.h"

#include <QColor>

#include "core/Numbers.h"
#include "widgets/VbColor.h"
#include "widgets/FlexGrid.h"

namespace tovak::statements::ui {
namespace {

void writeReportCells(widgets::FlexGrid& grid, const ReportGrid& cells) {
  for (int r = 0; r < cells.rowCount(); ++r)
    for (int c = 0; c < cells.rows[size_t(r)].size(); ++c) {
      const auto format = cells.formats.find(c);
      const QString& text = cells.text(r, c);
      if (r == 0 || format == cells.formats.end()) {
        grid.setTextMatrix(r, c, text);
        continue;
      }
      const QString shown = DisplayedAmount(text, format->second);
      grid.setTextMatrix(r, c, shown);
      // Numbers stand to the right, as the grid's general alignment puts them.
      bool number = false;
      text.trimmed().toDouble(&number);
      if (number)
        if (auto* it = grid.model().item(r, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  for (const auto& [cell, bgr] : cells.fore) grid.setCellForeColor(cell.first, cell.second, widgets::vbColor(bgr));
  for (const auto& [cell, bgr] : cells.back) grid.setCellBackColor(cell.first, cell.second, widgets::vbColor(bgr));
  for (const auto& cell : cells.bold) grid.setCellFontBold(cell.first, cell.second, true);
}

}  // namespace

void showReportGrid(widgets::FlexGrid& grid, const ReportGrid& cells) {
  int cols = 0;
  for (const auto& row : cells.rows) cols = std::max(cols, int(row.size()));
  grid.setRows(0);
  grid.setCols(cols);
  grid.setRows(cells.rowCount());
  // Written with the grid's notices held back and told once: a year's grid has tens of
  // thousands of cells, each of which would tell every view of it.
  grid.writeCells([&] { writeReportCells(grid, cells); });
  const bool merging = !cells.mergeRows.empty() || !cells.mergeColumns.empty();
  grid.setFreeMerge(merging);
  for (int r : cells.mergeRows)
    if (r < grid.Rows()) grid.setMergeRow(r, true);
  for (int c : cells.mergeColumns)
    if (c < grid.Cols()) grid.setMergeCol(c, true);
  grid.setMergeOwners(cells.rowOwners, cells.columnOwners);
}

}  // namespace tovak::statements::ui
