#pragma once
#include "prizecheck/RunTables.h"

namespace tovak::prizecheck {

// Prices the bet again from its 碰數 columns, the unit prices and the rises, writes the
// stake and the rise note, pays it by the rule of its kind and sets 中獎金額.
Stop RepriceAndCheckBet(RunContext& ctx, BetRow& bet);

// The bet's stake with one kind's term left out, summed in the same order.
double stakeWithout(const RunContext& ctx, int kind);

}  // namespace tovak::prizecheck
