#pragma once
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/AmountFormats.h"
#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"
#include "engine/BetTextHits.h"
#include "prizecheck/BetRow.h"

namespace tovak::prizecheck {

// The two tabs that show a bet sheet; the agent tab shows no 碰漲 notes or rise marks and
// writes its amounts as plain numbers.
enum class SheetTab { Query, Agent };

inline constexpr std::uint32_t MarkedCellColor = 0xFFFF80;  // light cyan 128, 255, 255
inline constexpr int SheetColumns = 10;

// A bet row as the sheet and its tooltip read it.
struct SheetBet {
  BetRow bet;
  QString betTime;    // 下注時間
  QString upperName;  // 上組姓名
  QString otherPage;  // 後頁碼
};

// How a sheet reads a bet's kind: chained (連碰, 天連碰, 特號, 連柱碰) or column (柱碰, 全車,
// 天柱碰) star cells.
bool isChained(const QString& kind);
bool isColumn(const QString& kind);

// Columns selected for a SheetBet, in the order readSheetBet expects them.
QString sheetBetColumns();
SheetBet readSheetBet(const QSqlQuery& q);

// One grid row of the sheet: the cell texts (CR LF kept), back colours, and the picture of
// the bet text cell: the text as drawn and its boxes.
struct SheetRow {
  std::array<QString, SheetColumns> cells;
  std::array<std::optional<std::uint32_t>, SheetColumns> back;
  QString pictureText;
  std::vector<engine::HitBox> boxes;
};

struct BetSheet {
  std::vector<SheetRow> rows;
  std::vector<SheetBet> bets;  // the rows' own bets, in grid order, for the tooltip
  bool wholeAmounts = false;   // columns 8 and 9 (and the page list's 2 and 3) show "#,###"
};

struct SheetInput {
  SheetTab tab = SheetTab::Query;
  GameKind game = GameKind::Jin539;
  QStringList drawn;  // 號碼一 .. 號碼六 of the draw shown; empty without a draw row
  QString special;
  std::vector<SheetBet> bets;
  int sameLimit = 0;  // 同號 and 對對 of 台號設定, read for this sheet
  int pairLimit = 0;
  AmountFormats formats;
};

// The whole sheet, row by row, then the closing pass.
BetSheet RenderSheet(const SheetInput& in);

// The 備註 of a bet tallied by key, in the order of first appearance: pairs of key and
// summed quantity. A key without a quantity keeps an empty one.
std::vector<std::pair<QString, QString>> RemarkTally(const QString& note);

// The tooltip of grid row r (1-based) of a query tab sheet; empty over a row without a win.
QString ShowBetRowTooltip(const BetSheet& sheet, int row, const AmountFormats& formats);

// 同號 and 對對 of 台號設定 for one sheet; an empty limit or a missing row reads 0.
struct ShareLimits {
  int same = 0;
  int pair = 0;
};
Result<ShareLimits> readSheetShareLimits(db::Database& db);

}  // namespace tovak::prizecheck
