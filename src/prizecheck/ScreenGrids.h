#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

#include "core/GameKind.h"
#include "prizecheck/QueryRows.h"
#include "prizecheck/ResultViews.h"
#include "prizecheck/ScreenColours.h"

namespace tovak::prizecheck {

struct BetSheet;
struct CustomerPages;
struct QuerySummary;

// The grids of the prize check screen as they are to be shown: which column holds what,
// its heading and width, and each cell's text and colours. The screen puts them in as
// they are.
struct GridColumn {
  QString heading;           // row 0
  std::optional<int> width;  // twips; none: the grid keeps its own
  bool hidden = false;
};
struct GridCell {
  QString text;
  std::optional<BgrColour> back{};  // none: the grid's own
  std::optional<BgrColour> fore{};
};
struct GridFill {
  std::vector<GridColumn> columns;
  std::vector<std::vector<GridCell>> rows;  // data row i in grid row i + 1, cell c in column c
  std::vector<int> mergedColumns;           // equal neighbouring cells of these shown as one
};

// A field as a cell shows it: a real number as plain decimal text, nothing for a null.
QString cellText(const QVariant& v);

// Headings of the kinds' columns: in the order the screens list the kinds, or in their
// stored order (the result grid, which sums the stored columns in that order).
QStringList kindCaptions(bool storedOrder = false);

// The rows of a list: one fixed column, then field f in column f + 1, headed by its name.
GridFill listFill(const Rows& rows);

// Tab "兌獎作業". The period grid: the 應收應付 rows, amounts grouped ("#,###" when
// wholeAmounts), coloured by periodCellColours.
GridFill periodFill(const Rows& periods, bool wholeAmounts);
// The result grid: readCustomerResults' rows, 編號 and 姓名 merged, coloured by side.
GridFill resultFill(const Rows& results, bool wholeAmounts);

// Tab "下注查詢". The draw list with its design headings, coloured; 六 and 特別號 only for
// a six-ball game.
GridFill drawFill(const Rows& draws, GameKind game);
// The period's customers: 編號, 姓名, 單量; the other fields hidden; an upper party red.
GridFill customerFill(const Rows& customers);
// The customer's pages; with wholeAmounts the stake and win again as "#,###".
GridFill pageFill(const CustomerPages& pages, bool wholeAmounts = false);
// A page or period summary; with no summary only the headings.
GridFill querySummaryFill(const QuerySummary* summary = nullptr, BgrColour highlight = 0);
// The bet sheet of the query and agent tabs; with no sheet only the headings.
GridFill sheetFill(const BetSheet* sheet = nullptr);

// Tab "匯總查詢". The period list again: 期別, 開獎日期, 單量, no fixed column.
GridFill summaryPeriodFill(const Rows& periods);
// The totals grid from FillSummaryTotals, coloured only when the draw has summary rows;
// with no totals only the headings.
GridFill summaryTotalsFill(const std::array<TotalsRow, 4>* totals = nullptr, bool coloured = false);
// The summary grid: readSummary's rows, coloured by side and row, a 0 shown empty.
GridFill summaryFill(const Rows& summary);

// Tab "代理". The draws posted on a date: 彩券別, 期別, 星期.
GridFill agentDrawFill(const Rows& draws);

}  // namespace tovak::prizecheck
