#pragma once
#include "prizecheck/RunTables.h"

namespace tovak::prizecheck {

// Makes the bet's customer's rate tables and unit prices current; nothing is read when
// the customer is the one priced last. Stops the run when the customer, or its 反轉,
// 港號 or 台號 table, cannot be found (checked in that order).
Stop LoadCustomerPricing(RunContext& ctx, const QString& customerCode);

}  // namespace tovak::prizecheck
