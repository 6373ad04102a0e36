#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/GameKind.h"
#include "prizecheck/BetRow.h"
#include "prizecheck/QueryRows.h"
#include "prizecheck/ScreenColours.h"

namespace tovak::prizecheck {

// An amount as the grids show it: "#,###.##" (wholeOnly: "#,###"), halves away from zero,
// no trailing zeros; 0 shows as an empty cell.
QString groupedAmount(double value, bool wholeOnly);

// Period grid (tab "兌獎作業"), grid columns 1 to 14 = 應收應付 columns in table order.
struct CellColours {
  std::optional<BgrColour> back;
  std::optional<BgrColour> fore;
};
CellColours periodCellColours(int gridColumn, const QString& text);

// Result grid: one row per customer, page and side of the draw. Output columns:
// 客戶編號, 客戶姓名, 頁碼, 下注總金額, ten 碰數 sums (二星 四 … 反轉 in the grid's order),
// 應收應付 (stake less wins, every side alike), 上下組.
Result<Rows> readCustomerResults(db::Database& db, GameKind game, const QString& period);
// The same rows from a draw's bets as a whole-draw run holds them after storing them: the run
// hands them to its screen, which need not read the draw's bets once more. Rows of one code
// and page differ by name, then side.
Rows customerResults(const std::vector<BetRow>& bets);
// The win amounts per customer and bet page of a draw, one row per customer and page
// whatever the side (the side of the page's first bet is kept): 16 texts for grid columns
// 1 to 16, 編號, 姓名, the page padded to two digits, the stake and the win/loss through
// AmountFormat, the ten win amounts (二星金額 ... 反轉金額) added up. Every 客戶資料 row
// in 編號 order is walked. Nothing calls it; it keeps its own totals.
Result<std::vector<QStringList>> FillCustomerResultsByPage(db::Database& db, GameKind game, const QString& period,
                                                           const QString& amountFormat);

// Back colour of grid columns 5 to 14 of a result row by its side.
BgrColour resultRowBack(const QString& side);

// Summary grid (tab "匯總查詢"): 客戶編號, 客戶姓名, 上下組, 頁碼 and 23 sums rounded to 3
// places, by 客戶編號.
Result<Rows> readSummary(db::Database& db, GameKind game, const QString& period);
// The sum fields of a summary row, fields 4 to 26.
const QStringList& summarySumFields();

// The four totals rows of the summary tab as cell texts, columns 0 to 21 (column 1 the
// title). "客戶" and "代理" rows add into rows 1 and 3, any other side into rows 2 and 4;
// each addition rounded to 3 places, halves to even; plain number text.
using TotalsRow = std::array<QString, 22>;
std::array<TotalsRow, 4> FillSummaryTotals(const Rows& summary);

// Summary grid colours of data row r (from 1) by its side: bet columns 5-14, won 15-24.
struct SummaryRowColours {
  BgrColour key = kLavender;  // columns 1 to 4
  BgrColour bet;
  BgrColour won;
};
SummaryRowColours summaryRowColours(const QString& side, int row);

}  // namespace tovak::prizecheck
