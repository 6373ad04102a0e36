#pragma once
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::statements {

// The kinds of a statement's summary, in column order; unit prices follow it.
inline constexpr int KindCount = 10;  // 二星 三星 四星 全車 特別號 天二 天三 台號 特尾 反轉
using UnitPrices = std::array<double, KindCount>;

// A party of 客戶資料 as the statements read it: its type, its rate-table choices and its
// unit prices per game. Prices that are empty or not numbers read 0.
struct StatementCustomer {
  QString code;   // 編號
  QString name;   // 姓名
  QString type;   // 類型: 客戶, 上組, 代理
  QString group;  // 群組
  // Per game (GameKind order): the 港號, 台號 and 台三 table choices as stored.
  std::array<std::array<QVariant, 3>, GameCount> rateChoices;
  // Per game: 二星X … 特尾X, 樂翻天X.
  std::array<UnitPrices, GameCount> unitPrices{};

  const UnitPrices& prices(GameKind g) const { return unitPrices[static_cast<size_t>(gameIndex(g))]; }
};

// The party whose 編號 (or 姓名) equals `value` exactly; the first by code order when
// several do. nullopt when there is none.
enum class CustomerKey { Code, Name };
Result<std::optional<StatementCustomer>> LoadStatementCustomer(db::Database& db, CustomerKey key, const QString& value);

// The customer's three rate tables of the game, tested in order: the game's 賠倍率表 set,
// the 台號賠率表, the 台三賠率表. The first one without rows gives its message
// ("客戶資料裡面,賠率表未設定好", "…台號賠率表…", "…台三賠率表…") with the caption
// "訊息" and the stop icon. A choice that is empty or not a whole number names no table.
Status CheckStatementRateTables(db::Database& db, const StatementCustomer& customer, GameKind game);

// The check above, then the customer's unit prices of the game.
Result<UnitPrices> LoadStatementPrices(db::Database& db, const StatementCustomer& customer, GameKind game);

}  // namespace tovak::statements
