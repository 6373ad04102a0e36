#pragma once
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "core/BetKinds.h"
#include "core/GameKind.h"
#include "core/LoginState.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::betting {

// One party's prices for posting: what the writers price and label a row with.
struct CustomerRates {
  QString code;
  QString name;
  QString group;  // BetCustomerGroup
  QString type;   // 類型, stored as 上下組
  // Per amount row (BetKinds order): the unit price of the game, an empty cell 0, and the
  // take percentage, empty when the cell is.
  std::array<double, BetKindCount> prices{};
  std::array<std::optional<double>, BetKindCount> takes{};
};

// LoadCustomerRates: the party's row among the rows the login may post for (loginMaySee).
// A code no such row holds is refused with a message naming it.
Result<CustomerRates> LoadCustomerRates(db::Database& db, const LoginState& login, GameKind game, const QString& code);
// The parties of a bet in one read: the rates of each code, in order (as LoadCustomerRates
// answers), and whether one of the parties the login may post for bears the customer's name.
struct BetParties {
  std::vector<Result<CustomerRates>> rates;
  Result<bool> nameVisible = false;
};
BetParties LoadBetParties(db::Database& db, const LoginState& login, GameKind game, const std::vector<QString>& codes,
                          const QString& customerName);

}  // namespace tovak::betting
