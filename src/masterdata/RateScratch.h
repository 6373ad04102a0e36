#pragma once
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"
#include "db/Query.h"

namespace tovak::masterdata {

// The two scratch tables of the station database share one layout: `編號` orders the rows,
// columns "0" to "9" hold the rates of the units digits.
inline const QString TaiNumberScratch = QStringLiteral("台號賠率暫存表");
inline const QString TaiThreeScratch = QStringLiteral("台三賠率暫存表");

using ScratchRow = std::array<QVariant, 10>;

// The scratch rows in `編號` order, each with its 序號 for writing back.
struct ScratchRows {
  std::vector<QVariant> serials;
  std::vector<ScratchRow> rates;
};
Result<ScratchRows> readScratch(db::Database& station, const QString& table);
// Writes row `row` (in `編號` order) of the scratch; rows past the end are not written.
Status writeScratchRow(db::Database& station, const QString& table, const ScratchRows& rows, size_t row,
                       const ScratchRow& values);

inline const QString NotANumberCaption = QStringLiteral("確認資料");
// A rate, multiplier or amount typed into a cell or box that feeds the column of the table
// (thousands separators of the grids' display allowed): the empty text is an empty value;
// anything that is no number, or out of the column's bounds, is refused in words, as every
// number box is (db::checkTypedNumber), under the caption of refused input.
Result<QVariant> typedRate(const QString& table, const QString& column, const QString& field, const QString& text);
// A store whose transaction could not begin.
Error noTransaction(const db::Transaction& tx);

// A cell of a rate grid, and the block of its rate cells (the rows and columns around them
// hold headings and labels).
struct GridCell {
  int row;
  int col;
  bool operator==(const GridCell&) const = default;
};
struct RateCells {
  int firstRow, lastRow, firstCol, lastCol;
};
// The walk of Enter and Tab: the next number's cell (from the last column to the first of the
// next row, from the last cell back to the first; from a heading or label cell to the row's
// first rate); Shift+Tab the previous number's.
GridCell nextRateCell(const RateCells& cells, GridCell from);
GridCell previousRateCell(const RateCells& cells, GridCell from);

// One typed cell of a scratch grid, refused in words as typedRate refuses it.
Status writeScratchCell(db::Database& station, const QString& table, int row, int unit, const QString& text);

}  // namespace tovak::masterdata
