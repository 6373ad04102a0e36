#pragma once
#include "prizecheck/RunContext.h"

namespace tovak::prizecheck {

// The largest of each of the seven rise items over the draw date's 碰漲 rules that
// cover the bet's customer (連碰, 柱碰 and 連柱碰 bets only); empties 碰漲備註.
void CollectComboRises(RunContext& ctx, BetRow& bet);

// A 碰漲 or 降倍 customer list names the customer.
bool listsCustomer(const RuleCustomerCover& customers, const QString& code);

}  // namespace tovak::prizecheck
