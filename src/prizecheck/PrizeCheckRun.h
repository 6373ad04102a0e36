#pragma once
#include <QString>

#include <functional>
#include <optional>

#include "core/AmountFormats.h"
#include "core/GameKind.h"
#include "db/Database.h"
#include "engine/EngineState.h"
#include "prizecheck/QueryRows.h"
#include "prizecheck/RunContext.h"

namespace tovak::prizecheck {

struct PrizeCheckInput {
  GameKind game = GameKind::Jin539;
  QString period;           // 期別 of the chosen 應收應付 row
  QString drawDate;         // its 開獎日期: the date of the day's 降倍 and 碰漲 rules
  QString customerCode;     // empty: every customer of the draw
  bool lastTenOnly = true;  // "顯示最後10期": the draw is looked for among the 10 newest
  AmountFormats formats;
};

enum class RunEnd {
  NoDraws,   // the game has no draw: nothing shown
  NotDrawn,  // "本期尚未開獎"
  NoBets,    // "本期無任何資料"
  Failed,    // a failure message; nothing of the run is kept
  Done,      // "對獎已經完成"
};

struct PrizeCheckResult {
  RunEnd end = RunEnd::NoDraws;
  QString message;  // empty: show nothing
  QString caption;
  MessageIcon icon = MessageIcon::None;
  int betCount = 0;               // bets of the run
  int betsChecked = 0;            // bets handled before the end
  bool periodRowDeleted = false;  // the no-bet path of the all-customer run
  // A whole draw's run done: its results per customer as stored (customerResults).
  std::optional<Rows> customerResults;
};

// Called before each bet: its number (from 1), the number of bets, and the progress text.
using PrizeCheckProgress = std::function<void(int index, int count, const QString& label)>;

// Prices and pays every bet of the draw (or of one customer in it) and posts the draw's
// totals, all in one transaction: a failure leaves the bets and 應收應付 as they were.
PrizeCheckResult RunPrizeCheck(const PrizeCheckInput& input, db::Database& db, engine::EngineState& engine,
                               const PrizeCheckProgress& progress = {});

}  // namespace tovak::prizecheck
