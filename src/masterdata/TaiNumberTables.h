#pragma once
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

#include "core/Result.h"
#include "masterdata/RateScratch.h"
#include "db/Database.h"

namespace tovak::masterdata::tainumber {

// Where the rate of a two-digit number lives.
struct Cell {
  int tablePosition;  // 2 + n
  int scratchRow;     // the tens digit
  int scratchUnit;    // the scratch column named by the units digit
  bool operator==(const Cell&) const = default;
};
Cell cellOf(int number);
// The column of 台號賠率表 at table position 2 + number.
QString rateColumn(int number);

struct ListRow {
  int number = 0;
  QString name;
};
// Every table in 編號 order.
Result<std::vector<ListRow>> listTables(db::Database& main);
// The last 編號 + 1, or 1 when there is no table.
Result<int> nextTableNumber(db::Database& main);
// The hundred rates of a table (invalid values when it does not exist).
Result<std::vector<QVariant>> tableRates(db::Database& main, int number);

// The rates of the table into the scratch, one transaction; nothing when there is no such
// table. With number nullopt (a table added but not stored) the scratch is emptied.
Status CopyTableToScratch(db::Database& main, db::Database& station, std::optional<int> number);
// The scratch back into the table's rates, one transaction; 編號 and 名稱 untouched.
Status CopyScratchToTable(db::Database& main, db::Database& station, int number);
// Deletes the table; the number of the table shown next (the next by 編號, else the last),
// nullopt when none is left.
Result<std::optional<int>> deleteTable(db::Database& main, int number);

// The rate grid: row 0 the header, rows 1..10 the tens digits, column 2 the labels, columns
// 3..12 the units digits. Enter and Tab go to the next number's cell (from column 12 to
// column 3 of the next row, from the last cell back to the first; from a heading or label
// cell to the row's first rate), Shift+Tab to the previous number's.
inline constexpr RateCells GridRates{1, 10, 3, 12};
using masterdata::GridCell;
GridCell nextRateCell(GridCell from);
GridCell previousRateCell(GridCell from);
// A rate as the grid shows it: grouped, up to three decimals (one when wholeAmounts).
QString rateGridText(const QVariant& v, bool wholeAmounts);

// The texts of 同號 and 對對 of 台號設定; empty when there is no row.
Result<std::pair<QString, QString>> loadLimits(db::Database& main);

// A limit box: the nearest whole number, nullopt when the text is not a number.
std::optional<int> limitFromText(const QString& text);

// 更新: the scratch and the name into the table shown (a new one, inserted, when isNew),
// and the limits that are numbers, in one transaction. A limit that is not a number keeps
// its stored value; a limit is written only when it differs from the one read, and one
// another station changed since is skipped and named ("同號", "對對"). With the table as this
// station read it, only the rates and the name it changed are written, and a table another
// station changed in one of them is skipped: the answer names it ("編號 n").
// With no current table (none is stored) only the limits are stored. A new table whose number
// another station took meanwhile is stored under the largest + 1; storedAs gives the number
// the table went in under.
struct Update {
  std::optional<int> current;
  bool isNew = false;
  QString name;
  QString sameNumber;               // 同號 box
  QString pair;                     // 對對 box
  std::optional<ScratchRows> read;  // the scratch as the table filled it
  QString readName;
  std::optional<std::pair<QString, QString>> readLimits;  // as loadLimits gave them; else as stored now
};
Result<QStringList> updateTaiNumber(db::Database& main, db::Database& station, const Update& input,
                                    int* storedAs = nullptr);

}  // namespace tovak::masterdata::tainumber
