#pragma once
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "betting/SpecialWriters.h"
#include "core/AmountFormats.h"
#include "core/BetKinds.h"
#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"
#include "engine/EngineState.h"
#include "engine/RiseRules.h"

namespace tovak::betting {

// The amount boxes of one side, by amount row (BetKinds order), as their texts.
using AmountBoxes = std::array<QString, BetKindCount>;

// A 碰漲 row as the writers read it; empty cells are empty texts.
struct ComboRiseRule {
  QString numbers, customers, rise2, rise3, rise4;
};

// The day's rules the combination writers price with.
struct CombinationRules {
  std::vector<ComboRiseRule> comboRises;   // 碰漲
  std::vector<engine::RiseRule> carRises;  // 車漲
};

// Which writer a text goes to: "+" columns, "-" split, "/" or the 全車 tab, else chained.
enum class CombinationForm { Chained, Column, ChainedColumn, FullCar };
CombinationForm combinationForm(const QString& postedText, int tab);

// The day's rules; given a form, only the table its writer prices with (車漲 for 全車, 碰漲
// for the others), one read less for every bet posted.
Result<CombinationRules> loadCombinationRules(db::Database& db, const QString& drawDate, GameKind game,
                                              std::optional<CombinationForm> form = std::nullopt);

// One side of a bet typed on the 2.3.4星, 特別號, 天地碰 or 全車 tab, as posting hands it on.
struct CombinationInput {
  int tab = 0;
  QString text;              // the posted text; a trailing "*" or "/" is still on it
  AmountBoxes amounts;       // the side's amounts, already scaled by its take percentages
  bool rateReduced = false;  // 檢查降倍 said yes
  const CombinationRules* rules = nullptr;
};

// The writer's checks and then its "確認" question; the writer's refusal when a check fails.
Result<QString> combinationQuestion(engine::EngineState& engine, const SidePosting& side, const CombinationInput& in);

// The writer's 下注資料 row for one side: its checks, totals, stake and rise notes.
Result<BetRowValues> PostCombinationBet(engine::EngineState& engine, db::Database& db, const AmountFormats& formats,
                                        const SidePosting& side, const CombinationInput& in);

}  // namespace tovak::betting
