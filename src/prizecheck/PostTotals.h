#pragma once
#include "prizecheck/RunTables.h"

namespace tovak::prizecheck {

// Sums every bet of the draw (all customers, both sides) into its 應收應付 row, each
// running total rounded through AmountFormat after every addition.
Stop PostPeriodTotals(db::Database& db, GameKind game, const QString& period, const AmountFormats& formats);

}  // namespace tovak::prizecheck
