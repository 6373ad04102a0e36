#pragma once
#include "prizecheck/RunTables.h"

namespace tovak::prizecheck {

// The prize rules, one per bet kind. Each works on the bet row and the run context,
// writes its kinds' columns on the row and leaves the row's win in ctx.BetWinTotal.
void CheckComboBet(RunContext& ctx, BetRow& bet);         // 連碰, 天連碰, 特號
void CheckColumnComboBet(RunContext& ctx, BetRow& bet);   // 柱碰, 天柱碰
void CheckLinkedColumnBet(RunContext& ctx, BetRow& bet);  // 連柱碰
void CheckTaiNumberBet(RunContext& ctx, BetRow& bet);     // 台號
Stop CheckTailThreeBet(RunContext& ctx, BetRow& bet);     // 特尾: stops on a missing table
void CheckFullCarBet(RunContext& ctx, BetRow& bet);       // 全車
void CheckReverseBet(RunContext& ctx, BetRow& bet);       // 反轉

}  // namespace tovak::prizecheck
