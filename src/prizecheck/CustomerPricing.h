#pragma once
#include "prizecheck/RunTables.h"

namespace tovak::prizecheck {

// The 客戶資料 columns of a game's ten unit prices, in UnitPrices order (二星A ... 樂翻天A),
// and of its four rate-table choices (港號, 台號, 台三, 反轉).
QStringList unitPriceColumns(GameKind game);
QStringList rateChoiceColumns(GameKind game);

// Makes the bet's customer's rate tables and unit prices current; nothing is read when
// the customer is the one priced last. Stops the run when the customer, or its 反轉,
// 港號 or 台號 table, cannot be found (checked in that order).
Stop LoadCustomerPricing(RunContext& ctx, const QString& customerCode);

}  // namespace tovak::prizecheck
