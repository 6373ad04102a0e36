/*
 * Turns query rows and prepared sheet data into GridFill values: columns with headings, widths and
 * hidden flags, then rows of cells with text and colours. Each fill sets up its columns first,
 * because a row is sized from them and cells are addressed by column position. Column 0 is a blank
 * leader except in summaryPeriodFill, so query field n usually stands in column n + 1. The period,
 * draw, customer and agent draw grids start from listFill and adjust its result; the others lay
 * out their own headings.
 */
#include "prizecheck/ScreenGrids.h"

#include <algorithm>

#include "core/BetKinds.h"
#include "core/Numbers.h"
#include "prizecheck/BetQueries.h"
#include "prizecheck/BetSheet.h"

namespace tovak::prizecheck {
namespace {

// Columns beyond the end of widths keep no width of their own, and all columns start visible.
std::vector<GridColumn> headed(const QStringList& headings, const std::vector<int>& widths = {}) {
  std::vector<GridColumn> out;
  for (int c = 0; c < headings.size(); ++c) {
    GridColumn col{headings[c], std::nullopt, false};
    if (static_cast<size_t>(c) < widths.size()) col.width = widths[static_cast<size_t>(c)];
    out.push_back(col);
  }
  return out;
}

int columnCount(const GridFill& f) { return static_cast<int>(f.columns.size()); }

// The cell of a row, when the grid has that column.
GridCell* cellAt(GridFill& f, size_t row, int col) {
  if (col < 0 || col >= columnCount(f)) return nullptr;
  return &f.rows[row][static_cast<size_t>(col)];
}

// Passing false for hidden shows the columns again. Positions past the last column are skipped,
// but negative ones are not checked for.
void hideColumns(GridFill& f, std::initializer_list<int> cols, bool hidden = true) {
  for (int c : cols)
    if (c < columnCount(f)) f.columns[static_cast<size_t>(c)].hidden = hidden;
}

}  // namespace

QString cellText(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  if (v.typeId() == QMetaType::Double) return DecimalText(v.toDouble());
  return v.toString();
}

// The flag chooses between two kind orders. It must match the order of the quantities in the rows
// shown: the result grid uses the stored order, the summary grids the other.
QStringList kindCaptions(bool storedOrder) {
  QStringList out;
  for (int i = 0; i < BetRowKindCount; ++i)
    out << QString::fromUtf8((storedOrder ? betKindAtRowColumn(i) : betKindAt(i)).caption);
  return out;
}

// Headings are the query's own column names. A row shorter than the column list leaves blank
// cells, since value() yields an invalid QVariant past the end.
GridFill listFill(const Rows& rows) {
  GridFill f;
  f.columns = headed(QStringList{QString()} + rows.columns);
  for (const QVariantList& values : rows.values) {
    std::vector<GridCell> cells(f.columns.size());
    for (int c = 0; c < rows.columns.size(); ++c) cells[static_cast<size_t>(c) + 1].text = cellText(values.value(c));
    f.rows.push_back(std::move(cells));
  }
  return f;
}

GridFill periodFill(const Rows& periods, bool wholeAmounts) {
  // The 應收應付 amount columns (grid column = table position + 1).
  static const std::vector<int> amountColumns{6, 7, 8, 10, 11, 12, 13};
  GridFill f = listFill(periods);
  const std::vector<int> widths{345, 525, 1005, 1095, 660, 750, 1455, 1410, 1365, 735, 1440, 1410, 1485, 1500, 1200};
  for (size_t c = 0; c < f.columns.size() && c < widths.size(); ++c) f.columns[c].width = widths[c];
  // Both are hidden together, and only when column 14 exists; a narrower result keeps column 1
  // visible.
  if (columnCount(f) > 14) hideColumns(f, {1, 14});
  for (size_t r = 0; r < f.rows.size(); ++r) {
    // Amounts are formatted from the raw field, not from the text listFill made. This has to come
    // before the colouring below, which is given the finished text.
    for (int c : amountColumns)
      if (GridCell* cell = cellAt(f, r, c))
        cell->text = groupedAmount(periods.values[r].value(c - 1).toDouble(), wholeAmounts);
    // Columns 5 and 9 are coloured too, though they are not amounts and keep their listFill text.
    for (int c = 5; c <= 13; ++c)
      if (GridCell* cell = cellAt(f, r, c)) {
        const CellColours colours = periodCellColours(c, cell->text);
        cell->back = colours.back;
        cell->fore = colours.fore;
      }
  }
  return f;
}

GridFill resultFill(const Rows& results, bool wholeAmounts) {
  GridFill f;
  f.columns = headed(QStringList{QString(), "編號", "姓名", "頁", "下注總金額"} + kindCaptions(true) +
                         QStringList{"應收應付", "上下組"},
                     // The quantity columns narrower than designed, so that every column to 應收應付
                     // stands in the grid's width.
                     {300, 1095, 1500, 435, 1410, 735, 735, 735, 735, 735, 735, 735, 735, 735, 735, 1500, 1005});
  // The side column is filled but hidden; the row colour is taken from field 15 of the data, not
  // from this cell.
  hideColumns(f, {16});
  for (const QVariantList& row : results.values) {
    // Fields 0 to 15 in columns 1 to 16: the stake, the ten quantities and the balance grouped.
    std::vector<GridCell> cells(f.columns.size());
    for (int c = 0; c < 16; ++c)
      cells[static_cast<size_t>(c) + 1].text =
          c >= 3 && c <= 14 ? groupedAmount(row.value(c).toDouble(), wholeAmounts) : cellText(row.value(c));
    const BgrColour back = resultRowBack(row.value(15).toString());
    // The quantities in columns 5 to 14 take the side's back colour; the red for negatives also
    // covers the balance in column 15. The sign is tested on the raw field c - 1, so a balance of
    // -1500 in field 14 turns column 15 red.
    for (int c = 5; c <= 15; ++c) {
      if (c <= 14) cells[static_cast<size_t>(c)].back = back;
      if (row.value(c - 1).toDouble() < 0) cells[static_cast<size_t>(c)].fore = kRed;
    }
    f.rows.push_back(std::move(cells));
  }
  f.mergedColumns = {1, 2};
  return f;
}

GridFill drawFill(const Rows& draws, GameKind game) {
  GridFill f = listFill(draws);
  const QStringList headings{"序號", "期別", "星期", "開通",   "停止", "開獎日期", "一",       "二",       "三",
                             "四",   "五",   "六",   "特別號", "種類", "外部開通", "外部停止", "停止小時", "停止分鐘"};
  // Headings are laid on by position, so the query must deliver its columns in this order. Columns
  // beyond the list keep their query names.
  for (int c = 0; c < headings.size() && c + 1 < columnCount(f); ++c)
    f.columns[static_cast<size_t>(c) + 1].heading = headings[c];
  const bool sixBall = gameDrawCount(game) == 6;
  for (size_t r = 0; r < f.rows.size(); ++r) {
    if (GridCell* cell = cellAt(f, r, 2)) cell->fore = kBlue;
    for (int c = 7; c <= 12; ++c)
      if (GridCell* cell = cellAt(f, r, c)) {
        cell->fore = kBlue;
        cell->back = kLightYellow;
      }
    if (GridCell* cell = cellAt(f, r, 13); cell && sixBall) cell->fore = kRed;
  }
  // Columns 12 and 13, the sixth number and the special number, are shown for games that draw six
  // numbers and hidden for the rest.
  hideColumns(f, {12, 13}, !sixBall);
  return f;
}

GridFill customerFill(const Rows& customers) {
  GridFill f = listFill(customers);
  if (columnCount(f) > 3) f.columns[3].heading = QStringLiteral("單量");
  const std::vector<int> widths{330, 600, 1140, 495};
  for (size_t c = 0; c < f.columns.size(); ++c) {
    if (c < widths.size()) f.columns[c].width = widths[c];
    // Columns from 4 on are hidden, not dropped, so their values stay in the fill.
    f.columns[c].hidden = c >= 4;
  }
  for (size_t r = 0; r < f.rows.size(); ++r) {
    // Looked up by name in the source rows, so the place of 類型 in the query does not matter.
    const bool upper = customers.text(static_cast<int>(r), QStringLiteral("類型")) == QStringLiteral("上組");
    for (int c : {1, 2})
      if (GridCell* cell = cellAt(f, r, c)) cell->back = upper ? kRed : kLightCyan;
    if (GridCell* cell = cellAt(f, r, 3)) cell->back = kGreen;
  }
  return f;
}

GridFill pageFill(const CustomerPages& pages, bool wholeAmounts) {
  GridFill f;
  f.columns =
      headed({QString(), "頁", "下注金額", "中獎金額", "應收應付"}, {180, 435, 900, 900, 900});  // to 9,999,999 whole
  for (const PageRow& p : pages.rows) {
    std::vector<GridCell> cells(f.columns.size());
    // The designed "#,###.##"; stake and win "#,###" once the sheet found whole amounts.
    const QString fine = QStringLiteral("#,###.##");
    // The balance keeps the pattern with decimals even when stake and win are shown whole.
    const QStringList texts{p.label,
                            wholeAmounts ? groupedAmount(NumericValue(p.stake), true) : DisplayedAmount(p.stake, fine),
                            wholeAmounts ? groupedAmount(NumericValue(p.win), true) : DisplayedAmount(p.win, fine),
                            DisplayedAmount(p.balance, fine)};
    for (int c = 0; c < 4; ++c) cells[static_cast<size_t>(c) + 1].text = texts[c];
    // The flags 0 to 2 belong to stake, win and balance, which stand in columns 2 to 4 after the
    // page label.
    for (size_t c = 0; c < 3; ++c)
      if (p.negative[c]) cells[c + 2].fore = kRed;
    f.rows.push_back(std::move(cells));
  }
  return f;
}

GridFill querySummaryFill(const QuerySummary* summary, BgrColour highlight) {
  GridFill f;
  // Amounts to 9,999,999.9 whole.
  f.columns =
      headed({QString(), "合計", "二星", "三星", "四星", "全車", "特別號", "台號", "特三尾", "天二", "天三", "反轉"},
             {210, 900, 900, 900, 900, 900, 900, 900, 900, 900, 900, 900});
  // Without a summary the grid still gets its headings and widths, with no rows.
  if (!summary) return f;
  for (size_t r = 0; r < summary->cells.size(); ++r) {
    std::vector<GridCell> cells(f.columns.size());
    for (size_t c = 1; c < cells.size(); ++c) cells[c].text = summary->cells[r][c];
    f.rows.push_back(std::move(cells));
  }
  // The highlight falls on the fifth row, in the columns 二星, 四星, 特別號 and 特三尾, so a highlighted
  // summary must have at least five rows.
  if (summary->highlighted)
    for (size_t c : {2, 4, 6, 8}) f.rows[4][c].back = highlight;
  return f;
}

GridFill sheetFill(const BetSheet* sheet) {
  GridFill f;
  f.columns = headed({QString(), "編號", "狀態", "下注內容", "2星天2", "3星天3", "4星", "下注", "下注金額", "中獎金額"},
                     {15, 1395, 705, 5250, 900, 900, 900, 900, 900, 1095});
  if (!sheet) return f;
  // Sheet cells are indexed like the grid, with slot 0 passed over. Columns 8 and 9 hold the stake
  // and win; an empty text there stays empty and is not read as a number.
  for (const SheetRow& row : sheet->rows) {
    std::vector<GridCell> cells(f.columns.size());
    for (size_t c = 1; c < cells.size(); ++c) {
      const QString& text = row.cells[c];
      // Stakes and wins show grouped: whole numbers in the default profile.
      cells[c].text = c >= 8 && !text.isEmpty() ? groupedAmount(NumericValue(text), sheet->wholeAmounts) : text;
      cells[c].back = row.back[c];
    }
    f.rows.push_back(std::move(cells));
  }
  return f;
}

// Fields are fetched by name, so their order in the query is free. There is no leading blank
// column here: the period stands in column 0.
GridFill summaryPeriodFill(const Rows& periods) {
  GridFill f;
  f.columns = headed({"期別", "開獎日期", "單量"}, {720, 900, 480});  // all three in the list's width
  for (int r = 0; r < periods.count(); ++r)
    f.rows.push_back({{periods.text(r, QStringLiteral("期別"))},
                      {periods.text(r, QStringLiteral("開獎日期"))},
                      {periods.text(r, QStringLiteral("下單量"))}});
  return f;
}

GridFill summaryTotalsFill(const std::array<TotalsRow, 4>* totals, bool coloured) {
  GridFill f;
  // The leader and title columns have their own widths; the resize gives the remaining twenty, ten
  // quantities bet and ten won, 600 each.
  std::vector<int> widths{300, 1395};
  widths.resize(22, 600);
  f.columns = headed(QStringList{QString(), QString()} + kindCaptions() + kindCaptions(), widths);
  if (!totals) return f;
  for (const TotalsRow& t : *totals) {
    std::vector<GridCell> cells(f.columns.size());
    // A TotalsRow is indexed by grid column, so texts copy across without a shift. When coloured
    // is false the cells keep no back colour.
    for (size_t c = 1; c < cells.size(); ++c) {
      cells[c].text = t[c];
      // The title, then the quantities bet, then those won.
      if (coloured) cells[c].back = c == 1 ? kLavender : c <= 11 ? kLightYellow : kLightCyan;
    }
    f.rows.push_back(std::move(cells));
  }
  return f;
}

GridFill summaryFill(const Rows& summary) {
  GridFill f;
  std::vector<int> widths{300, 705, 1095, 960, 300};
  // The first resize gives columns 5 to 24 a width of 600, the second gives 25 to 27 a width of
  // 960; the order matters because resize fills only the new places.
  widths.resize(25, 600);
  widths.resize(28, 960);
  f.columns = headed(QStringList{QString(), "編號", "姓名", "類型", "頁"} + kindCaptions() + kindCaptions() +
                         QStringList{QString(), QString(), QString()},
                     widths);
  hideColumns(f, {1, 3, 25, 26, 27});
  for (size_t r = 0; r < summary.values.size(); ++r) {
    // Fields 0 to 26 in columns 1 to 27: the party, its page, the quantities bet, won and reduced.
    std::vector<GridCell> cells(f.columns.size());
    for (int c = 0; c < 27; ++c) cells[static_cast<size_t>(c) + 1].text = cellText(summary.values[r].value(c));
    // The side is read from hidden column 3, so that cell must be filled first. Rows count from 1
    // here, hence the + 1.
    const SummaryRowColours colours = summaryRowColours(cells[3].text, static_cast<int>(r) + 1);
    for (size_t c = 1; c <= 24; ++c) cells[c].back = c <= 4 ? colours.key : c <= 14 ? colours.bet : colours.won;
    // Exact zeros are blanked for reading, while "0.5" stays. Starting at column 3 spares a
    // customer code or name that is itself "0".
    for (size_t c = 3; c < cells.size(); ++c)
      if (cells[c].text == QStringLiteral("0")) cells[c].text.clear();
    f.rows.push_back(std::move(cells));
  }
  f.mergedColumns = {2};
  return f;
}

GridFill agentDrawFill(const Rows& draws) {
  GridFill f = listFill(draws);
  if (columnCount(f) > 1) f.columns[1].heading = QStringLiteral("彩券別");
  return f;
}

}  // namespace tovak::prizecheck
