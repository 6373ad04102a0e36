#pragma once
#include <QString>

#include <optional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"
#include "statements/DailySection.h"

namespace tovak::statements {

// A party with bets on the date, as the daily statement's list shows it.
struct DailyListItem {
  QString code;
  QString name;
  int bets = 0;  // 單量: its bet rows of every game of the date
};

// One row per code and name of the date's bets. `onlyCode` (a customer login) lists that
// party alone; otherwise `group` "全部" lists everyone and any other text the bets whose
// group list holds it ("%" and "_" literal).
Result<std::vector<DailyListItem>> LoadDailyCustomers(db::Database& db, const QString& drawDate, const QString& group,
                                                      const std::optional<QString>& onlyCode);

// The balance brought in: 上期未付 of the party's first ledger row of the draw date (by
// 轉帳日期, then 彩券別) through the amount format; 0 without one.
Result<double> LookupDailyPreviousBalance(db::Database& db, const QString& customerName, const QString& drawDate,
                                          const QString& amountFormat);

// The statement of `code` for `drawDate`: one section per game with bets, in game order.
// A code not in 客戶資料 gives a statement that is not found (nothing to show); a game
// whose rate table the party lacks gives that table's message and no statement.
Result<DailyStatement> RenderDailyStatement(db::Database& db, const QString& code, const QString& drawDate,
                                            const DailySettings& settings);

}  // namespace tovak::statements
