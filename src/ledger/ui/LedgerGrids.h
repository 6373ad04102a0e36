#pragma once

#include <vector>

#include "core/Result.h"
#include "ledger/LedgerViews.h"
#include "widgets/FlexGrid.h"

class QLabel;

namespace tovak::ledger::ui {

// Replaces the grid's rows by the list's; a list that could not be read leaves the grid as it was
// (an empty one with the headings given) and says why.
bool bindList(widgets::FlexGrid& grid, const Result<ListRows>& list, const QStringList& headings = {});
// Red text below 0; with blue, every other cell of the columns blue. Leaves the last data
// row current. Grid columns (query field + 1).
void MarkNegativeAmounts(widgets::FlexGrid& grid, const std::vector<int>& columns, bool blue);
// "#,###.##" (2) or "#,###.###" (3): thousands grouped, up to that many decimals.
void formatAmounts(widgets::FlexGrid& grid, const std::vector<int>& columns, int decimals);
void hideColumns(widgets::FlexGrid& grid, const std::vector<int>& columns);
// Shown columns as wide as their texts, heading included, so that periods, dates, codes and
// figures show whole at the list's face. Where the list is wider than its window the name
// columns `wrapped` give way (down to a few characters) and their names wrap onto taller rows.
void fitColumns(widgets::FlexGrid& grid, const std::vector<int>& wrapped = {});
// Receipts green, payments pink; the last data row current.
void ColourVoucherRows(widgets::FlexGrid& grid);
// The value of an amount cell, grouping commas ignored.
double cellAmount(const widgets::FlexGrid& grid, int row, int col);
int dataRows(const widgets::FlexGrid& grid);

// A record navigator (first, previous, next, last) under a grid; moving reloads nothing.
QWidget* makeNavigator(QWidget* parent, widgets::FlexGrid* grid, const QString& caption);

}  // namespace tovak::ledger::ui
