#pragma once
#include <vector>

#include "prizecheck/RunTables.h"

namespace tovak::prizecheck {

// Sums every bet of the draw (all customers, both sides) into its 應收應付 row, each
// running total rounded through AmountFormat after every addition, in 編號, 序號 order
// (a missing 編號 where the profile's database puts NULL).
Stop PostPeriodTotals(db::Database& db, GameKind game, const QString& period, const AmountFormats& formats);
// The same from the draw's rows in hand (every bet of the game and period, as written), in
// any order: no second read of the rows.
Stop PostPeriodTotals(db::Database& db, GameKind game, const QString& period, const AmountFormats& formats,
                      const std::vector<BetRow>& bets);

}  // namespace tovak::prizecheck
