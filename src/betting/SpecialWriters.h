#pragma once
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "betting/CustomerRates.h"
#include "core/BetKinds.h"
#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::betting {

// A 下注資料 row as (column, value) pairs, in the order the writer sets them.
using BetRowValues = std::vector<std::pair<QString, QVariant>>;

// One side of one bet, as the writers store it.
struct SidePosting {
  QString serial;    // 編號: BetSerial and "D" or "U"
  QString drawDate;  // 時間
  QString period;    // 期別
  GameKind game = GameKind::Jin539;
  QString code, name, otherName;
  int page = 1, otherPage = 1;
  CustomerRates rates;  // the party's prices, group and type
  QString betTime;      // 下注時間, hh:mm:ss
};

// The fields of one stored row beyond the side's own; units and totals by amount row
// (BetKinds order, rows 0..9).
struct BetRowFields {
  QString kind;  // 連碰柱碰
  std::array<double, BetKindCount> units{};
  std::array<double, BetKindCount> totals{};
  QString text;  // 資料
  double stake = 0;
  bool mutual = false;
  std::optional<QString> riseNote;  // 碰漲備註, when the writer sets it
  std::optional<QString> carNote;   // 車漲: "降 倍" or the 全車 note, when the writer sets it
};
// The 下注資料 row of one side, in the order the writers set it.
BetRowValues betRow(const SidePosting& side, const BetRowFields& r);

// The writers of 台號, 特尾 and 反轉樂 bets: amount is the side's amount per item, text the
// posted bet text. 台號 and 特尾 count the items between "," (an empty one too); 反轉樂 is one.
BetRowValues PostTaiNumberBet(const SidePosting& side, const QString& text, double amount);
BetRowValues PostSpecialTailBet(const SidePosting& side, const QString& text, double amount);
BetRowValues PostReverseBet(const SidePosting& side, const QString& text, double amount);

// The "確認" question of a writer: its header, the text box as typed and its amount line
// (box 5 台號, 6 特尾, 9 反轉樂; boxText is the amount box's text as typed).
QString specialConfirmation(int box, const QString& typedText, const QString& boxText, double amount);

// Appends one row.
Status storeBetRow(db::Database& db, const BetRowValues& row);
// The rows of one bet in one statement; rows naming different columns store exactly what
// each would alone (one statement each where that cannot be).
Status storeBetRows(db::Database& db, const std::vector<BetRowValues>& rows);

}  // namespace tovak::betting
