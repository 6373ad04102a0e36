#pragma once
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/AmountFormats.h"
#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"
#include "statements/SummaryPortrait.h"

namespace tovak::statements {

// The customer list of both summaries: one row per customer with bets of `period` (as
// given) and `game`, by 編號; the columns 編號, 姓名, the highest 頁碼, 群組, the nine table
// choices, 類型, 歸屬代理, 降倍, 車漲 and the take percentages. `onlyCode` (a customer
// login) lists that customer alone; otherwise a group other than "全部" keeps the customers
// whose 群組 contains it literally.
struct SummaryCustomerList {
  QStringList fields;
  std::vector<QStringList> rows;
};
Result<SummaryCustomerList> LoadSummaryCustomers(db::Database& db, GameKind game, const QString& period,
                                                 const QString& group, const std::optional<QString>& onlyCode);
// The same list over the bets of the periods first..last, compared as text (the period
// combination report).
Result<SummaryCustomerList> LoadRangeCustomers(db::Database& db, GameKind game, const QString& first,
                                               const QString& last, const QString& group,
                                               const std::optional<QString>& onlyCode);

// The customer of `code` with the game's unit prices as stored (an empty price reads 0);
// nullopt when there is none.
Result<std::optional<SummaryCustomer>> LoadSummaryCustomer(db::Database& db, const QString& code, GameKind game);

// What one rendering of the portrait summary reads: the customer of `code` with the game's
// unit prices, the draw of `period` (trimmed), every bet of the customer in the draw by
// 頁碼, and the balance brought into the draw date (0 without a draw).
Result<SummarySource> LoadSummarySource(db::Database& db, const QString& code, const QString& period, GameKind game,
                                        const AmountFormats& formats);

}  // namespace tovak::statements
