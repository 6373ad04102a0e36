#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"
#include "masterdata/RateScratch.h"

namespace tovak::masterdata::taithree {

// The forward steps from hundreds to tens and from tens to units, each 1 to 10 (10 when the
// digits are equal): 2 to 20.
int LineSum(int h, int t, int u);
int LineSum(int number);

// Where the rate of a three-digit number lives.
struct Cell {
  int tableRow;       // the row of 百位數 h, 0..9 in the table's walk
  int tablePosition;  // 3 + the last two digits
  int scratchRow;     // 10h + t
  int scratchUnit;    // the scratch column named by u
  bool operator==(const Cell&) const = default;
};
Cell cellOf(int number);
// The column of 台三賠率表 at table position 3 + ending.
QString rateColumn(int ending);

// The scratch grid of the screen: row 0 the header, column 0 the labels 0..99 (the hundreds
// and tens digits), rows 1..100 and columns 1..10 the rates.
inline constexpr RateCells GridRates{1, 100, 1, 10};

inline constexpr int LineCount = 19;  // 2線 .. 20線
using Multipliers = std::array<double, LineCount>;
QString lineColumn(int n);  // "2線" .. "20線"

struct ListRow {
  QString number;
  QString name;
};
// One row per table, in the order of each table's first row.
Result<std::vector<ListRow>> ListTaiThreeTables(db::Database& main);
// Table "1", each rate equal to its two-digit ending; one transaction.
Status CreateEmptyTaiThreeTable(db::Database& main);
// The thousand rates of the table into the scratch; nothing when no row has the number.
Status CopyTableToScratch(db::Database& main, db::Database& station, const QString& number);
// The scratch back into the table, with the name on its ten rows; one transaction.
Status CopyScratchToTable(db::Database& main, db::Database& station, const QString& number, const QString& name);
// Every rate of the table becomes the multiplier of its LineSum; one transaction.
Status FillRatesByLineSum(db::Database& main, const QString& number, const Multipliers& m);
// Deletes the ten rows of the table; one transaction.
Status deleteTaiThreeTable(db::Database& main, const QString& number);
// The number of the newest table (the row with the highest 序號); empty when none.
Result<QString> newestTable(db::Database& main);
// The newest number + 1 (1 when there is no table).
QString nextTableNumber(const QString& newest);

// The boxes of the screen: the first 特三倍數表 row by 編號, and the consolation row.
struct Boxes {
  QString multiplierNumber;  // 編號 of the row shown; empty when there is none
  std::array<QVariant, LineCount> multipliers;
  std::array<QVariant, 4> consolation;  // 附獎金額1 .. 4
};
Result<Boxes> loadBoxes(db::Database& main);
// The game a consolation amount is for, as the screen names it: "539附獎金額" .. "六合彩附獎金額".
QString consolationName(int i);
// 填入's reading of the box of n線: a number, or 0 for anything else; a number below 0 is
// refused in words.
Result<double> multiplierFromText(int n, const QString& text);

// 更新: the scratch into the chosen table (or into a new table numbered after the newest
// when number is nullopt), with the name, the multipliers and the consolation amounts, in
// one transaction. A box that is not a number refuses the whole update. A multiplier or
// consolation amount is written only when it differs from the one read; one another station
// changed since is skipped and named ("5線", "539附獎金額").
struct Update {
  std::optional<QString> number;
  QString name;
  std::array<QString, LineCount> multipliers;
  std::array<QString, 4> consolation;
  // The table's rates as this station read them (scratchAsTable after the copy), and its name.
  std::optional<std::vector<std::array<QVariant, 100>>> read;
  QString readName;
  std::optional<Boxes> readBoxes;  // the boxes as loadBoxes gave them; else as stored now
};
// The thousand rates of the scratch as ten table rows; cells past the scratch's end stay
// invalid (not written).
Result<std::vector<std::array<QVariant, 100>>> scratchAsTable(db::Database& station);
// The number of the table written; empty when the chosen table does not exist (only the
// multipliers were stored then, and the table goes into skipped) or when number is empty (no
// table chosen: only the multipliers are stored). With the rates as read,
// only the rates and the name this station changed are written, on all ten rows or on none:
// a table another station changed in one of them goes into skipped ("編號 n"), after the
// multipliers and before the consolation amounts skipped.
Result<QString> updateTaiThree(db::Database& main, db::Database& station, const Update& input,
                               QStringList* skipped = nullptr);

}  // namespace tovak::masterdata::taithree
