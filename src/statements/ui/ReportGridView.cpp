#include "statements/ui/ReportGridView.h"

#include <QColor>
#include <QStandardItem>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "core/Numbers.h"
#include "widgets/VbColor.h"
#include "widgets/FlexGrid.h"

namespace tovak::statements::ui {
namespace {

// Each cell's item made whole before it joins the grid: its text, alignment and colours, the
// colours taken in the order of the cells.
void writeReportCells(widgets::FlexGrid& grid, const ReportGrid& cells) {
  // Cells of one look are copies of one item, each then given its text: built a role at a
  // time, every item's list of roles would grow at each (-1: no colour of its own).
  std::map<std::tuple<bool, std::int64_t, std::int64_t>, std::unique_ptr<QStandardItem>> looks;
  const auto itemOf = [&](bool right, std::int64_t fore, std::int64_t back) {
    auto& look = looks[{right, fore, back}];
    if (!look) {
      look = std::make_unique<QStandardItem>(QString());
      // Numbers stand to the right, as the grid's general alignment puts them.
      if (right) look->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (fore >= 0) look->setForeground(widgets::vbColor(std::uint32_t(fore)));
      if (back >= 0) look->setBackground(widgets::vbColor(std::uint32_t(back)));
    }
    return look->clone();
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
      const auto number = r == 0 || format == cells.formats.end() ? std::nullopt : TextAmount(text);
      const std::int64_t foreColour =
          fore != cells.fore.end() && fore->first == at ? std::int64_t((fore++)->second) : -1;
      const std::int64_t backColour =
          back != cells.back.end() && back->first == at ? std::int64_t((back++)->second) : -1;
      QStandardItem* item = itemOf(number.has_value(), foreColour, backColour);
      item->setText(number && !format->second.isEmpty() ? DisplayedAmount(*number, format->second) : text);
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
