#pragma once
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::statements {

// The 期別 of the game's `count` newest draws, newest first (by code point).
Result<std::vector<QString>> LoadStatementDraws(db::Database& db, GameKind game, int count = 50);

// A party that bet in one draw of one game, with its highest bet page there.
struct StatementListRow {
  QString code;
  QString name;
  QString group;
  QString type;
  int highestPage = 0;
};
// The parties with bets of `period` (compared exactly) and `game`, by code. `onlyCode` (a
// customer login) lists that party alone; otherwise a group text other than "全部" keeps the
// parties whose 群組 contains it literally.
Result<std::vector<StatementListRow>> LoadStatementCustomers(db::Database& db, GameKind game, const QString& period,
                                                             const QString& group,
                                                             const std::optional<QString>& onlyCode);
// The same over the periods first..last, compared as text.
Result<std::vector<StatementListRow>> LoadStatementCustomers(db::Database& db, GameKind game, const QString& first,
                                                             const QString& last, const QString& group,
                                                             const std::optional<QString>& onlyCode);

// One draw row of 開獎號碼 as the statements show it.
struct StatementDraw {
  QString period;
  QVariant drawDate;  // 開獎日期
  QVariant weekday;   // 星期
  // 號碼一 … 號碼六, then 特別號, as stored (Null where the row holds none).
  std::array<QVariant, 7> numbers;
};
// The draw of `game` whose 期別 equals `period` exactly; nullopt when there is none.
Result<std::optional<StatementDraw>> LoadStatementDraw(db::Database& db, GameKind game, const QString& period);

// Whether 客戶資料 holds any party: the summaries' openings stop early without one.
bool AnyStatementCustomers(db::Database& db);

}  // namespace tovak::statements
