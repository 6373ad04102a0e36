#include "statements/ui/ReportGridView.h"

#include <QBrush>
#include <QColor>
#include <QStandardItem>

#include <map>
#include <optional>

#include "core/Numbers.h"
#include "widgets/VbColor.h"
#include "widgets/FlexGrid.h"

namespace tovak::statements::ui {
namespace {

// Each cell's item made whole before it joins the grid: its text, alignment and colours, the
// colours taken in the order of the cells.
void writeReportCells(widgets::FlexGrid& grid, const ReportGrid& cells) {
  // One brush a colour, shared by its cells' items.
  std::map<std::uint32_t, QBrush> brushes;
  const auto brush = [&](std::uint32_t colour) -> const QBrush& {
    auto b = brushes.find(colour);
    if (b == brushes.end()) b = brushes.emplace(colour, QBrush(widgets::vbColor(colour))).first;
    return b->second;
  };
  auto fore = cells.fore.begin();
  auto back = cells.back.begin();
  for (int r = 0; r < cells.rowCount(); ++r)
    for (int c = 0; c < cells.rows[size_t(r)].size(); ++c) {
      const ReportGrid::Cell at{r, c};
      // Colours of cells no row reaches make their own items.
      for (; fore != cells.fore.end() && fore->first < at; ++fore)
        grid.setCellForeColor(fore->first.first, fore->first.second, widgets::vbColor(fore->second));
      for (; back != cells.back.end() && back->first < at; ++back)
        grid.setCellBackColor(back->first.first, back->first.second, widgets::vbColor(back->second));
      const auto format = cells.formats.find(c);
      const QString& text = cells.text(r, c);
      auto* item = new QStandardItem;
      const auto number = r == 0 || format == cells.formats.end() ? std::nullopt : TextAmount(text);
      if (!number) {
        item->setText(text);
      } else {
        item->setText(format->second.isEmpty() ? text : DisplayedAmount(*number, format->second));
        // Numbers stand to the right, as the grid's general alignment puts them.
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      if (fore != cells.fore.end() && fore->first == at) item->setForeground(brush((fore++)->second));
      if (back != cells.back.end() && back->first == at) item->setBackground(brush((back++)->second));
      grid.model().setItem(r, c, item);
    }
  for (; fore != cells.fore.end(); ++fore)
    grid.setCellForeColor(fore->first.first, fore->first.second, widgets::vbColor(fore->second));
  for (; back != cells.back.end(); ++back)
    grid.setCellBackColor(back->first.first, back->first.second, widgets::vbColor(back->second));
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
