#pragma once
#include <QString>

#include <optional>
#include <vector>

#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"
#include "statements/PeriodCombinations.h"
#include "statements/SummaryPortrait.h"

namespace tovak::statements {

// What one rendering of the period combination report reads: the customer of `code` with
// the game's unit prices (nullopt: "沒有資料!"), and the customer's bets of the game whose
// 期別 lies in start..end as text, by 期別.
struct PeriodSource {
  std::optional<SummaryCustomer> customer;
  std::vector<PeriodBet> bets;
};
Result<PeriodSource> LoadPeriodSource(db::Database& db, const QString& code, GameKind game, const QString& start,
                                      const QString& end);

}  // namespace tovak::statements
