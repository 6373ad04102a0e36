#pragma once
#include <QString>

#include "core/AmountFormats.h"
#include "core/Result.h"
#include "db/Database.h"
#include "statements/KindSummary.h"

namespace tovak::statements {

// Sheets of a bet page: 20 bets a sheet; a page of n bets has as many sheets as its bets fill, at least one.
inline constexpr int SheetLines = 20;
int sheetCount(int bets);
// The sheet a sheet box asks for, at least 1; a sheet past the last shows no bet rows.
int heldSheet(const QString& sheetText);

// Scoped names beside the &HBBGGRR colours of the same names, which g++ takes for shadowing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class Ink { Black, Red, Blue };
#pragma GCC diagnostic pop
struct Figure {
  QString text;
  Ink ink = Ink::Black;
};
// The totals block: 下注金額, 漲價差額, 中獎金額, 應收應付, 前期未收, 合計應收.
struct StatementTotals {
  Figure stake, riseDifference, wins, due, previous, total;
};
// From the summary (before its finishing), the title and the previous balance's text. An upper
// book's sheet ("上組對帳單") shows wins less list stakes; any other shows the stored stakes
// less wins.
StatementTotals ShowStatementTotals(const KindSummary& summary, const QString& title, const QString& previousText,
                                    const AmountFormats& formats);

// Heights of the bet grid and the page: the grid is its rows plus 500 twips; a grid taller
// than 10000 twips makes the page 5000 twips taller than the grid.
inline constexpr int PageWidthTwips = 11535;
inline constexpr int PageHeightTwips = 14000;
struct SheetHeights {
  int grid = 0;
  int page = PageHeightTwips;
};
SheetHeights fitSheetHeights(int rowsTwips);

}  // namespace tovak::statements
