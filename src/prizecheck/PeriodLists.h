#pragma once
#include <QString>
#include <QStringList>

#include "core/GameKind.h"
#include "prizecheck/QueryRows.h"

namespace tovak::prizecheck {

// The game's 應收應付 rows, newest 期別 first: the ten newest, or all of them.
Result<Rows> readPeriodList(db::Database& db, GameKind game, bool lastTenOnly);
// The game's 開獎號碼 rows, newest 期別 first, limited the same way.
Result<Rows> readDrawList(db::Database& db, GameKind game, bool lastTenOnly);
// 種類, 期別 and 星期 of the 應收應付 rows posted on a date; and that date's draws.
Result<Rows> readPeriodsOnDate(db::Database& db, const QString& date);
Result<Rows> readDrawsOnDate(db::Database& db, const QString& date);

struct PeriodLists {
  Rows periods;  // rows made here stand last, newest draw first, until the next load
  Rows draws;
  int added = 0;
};

// Loads both lists and gives every listed draw that has no 應收應付 row one, with the
// draw's 期別, 星期, 開獎日期 and 種類. Whether a row exists is asked of the table itself,
// so a row outside the listed ten is found too. The inserts go in one transaction; a
// failure returns the error and the caller keeps the lists it holds.
Result<PeriodLists> RefreshPeriodLists(db::Database& db, GameKind game, bool lastTenOnly);

struct PeriodCustomers {
  QString period;  // the game's newest draw; empty when it has none
  Rows customers;  // one row per party with bets in that draw, by 編號 in code order
};

// The parties with bets in the game's newest draw, with their highest 頁碼 and the
// 客戶資料 columns the query tab shows and reads.
Result<PeriodCustomers> LoadPeriodCustomers(db::Database& db, GameKind game);
// The customers of one period and game, as LoadPeriodCustomers lists them.
Result<Rows> readPeriodCustomers(db::Database& db, GameKind game, const QString& period);

// The nine take percentages of a customer row, in the order of the "吃單%:" list.
QStringList takePercentages(const Rows& customers, int row);

}  // namespace tovak::prizecheck
