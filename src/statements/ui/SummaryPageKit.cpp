/*
 * Supplies the helpers the summary pages use to place widgets in twips, create their grids and
 * copy a report model's texts and colours into them.
 */
#include "statements/ui/SummaryPageKit.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>

#include <algorithm>

#include "core/Numbers.h"
#include "statements/SummaryPortrait.h"
#include "statements/ui/StatementPageParts.h"
#include "widgets/VbColor.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {
using widgets::FlexGrid;
using widgets::px;
using widgets::twipsRect;

const std::array<const char*, 7> CheckCaptions{"顯示單價",     "顯示前帳",     "顯示合計",      "二星全車合併",
                                               "顯示列印時間", "每頁顯示合計", "顯示帳款百分比"};

// Negative sizes become 0, since a resize subtracts fixed amounts from the window and a small
// window can push the result below zero.
void place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsRect(left, top, std::max(0, width), std::max(0, height)));
}

void fill(FlexGrid* g, const ReportGrid& rows) {
  // Dropping to one row first makes the rows below the header new ones, so nothing of a longer or
  // coloured earlier report lingers.
  g->setRows(1);
  g->setRows(rows.rowCount());
  // Each row stops at its own length or the grid's column count, whichever is smaller.
  for (int r = 0; r < rows.rowCount(); ++r)
    for (int c = 0; c < g->Cols() && c < rows.rows[size_t(r)].size(); ++c) g->setTextMatrix(r, c, rows.text(r, c));
  for (const auto& [cell, colour] : rows.back) g->setCellBackColor(cell.first, cell.second, widgets::vbColor(colour));
  for (const auto& [cell, colour] : rows.fore) g->setCellForeColor(cell.first, cell.second, widgets::vbColor(colour));
}

void setValueCell(FlexGrid* g, int col, const MarkedCell& cell, const QString& format) {
  g->setTextMatrix(1, col, DisplayedAmount(cell.text, format));
  g->setCellForeColor(1, col, widgets::vbColor(cell.colour));
}

FlexGrid* summaryGrid(QWidget* page, const QStringList& header, const std::vector<int>& widths) {
  return pageGrid(page, header, widths, SummaryRowTwips, 14);
}

}  // namespace tovak::statements::ui
