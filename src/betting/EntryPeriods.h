#pragma once
#include <QString>

#include <optional>
#include <vector>

#include "core/GameKind.h"
#include "core/LoginState.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::betting {

// One 開獎號碼 row open for betting, as the period list and posting read it.
struct OpenPeriod {
  qint64 serial = 0;
  QString period;    // 期別, without surrounding blanks
  QString drawDate;  // 開獎日期
  bool open = false, stopped = false, externalOpen = false, externalStopped = false;
  std::optional<int> stopHour, stopMinute;
};

// The game's periods the login may bet on, greatest 期別 first. The embedded profile has
// no customer switch in use, so there a customer sees what is open for everyone.
Result<std::vector<OpenPeriod>> LoadOpenPeriods(db::Database& db, GameKind game, const LoginState& login);

// The first row whose 期別 equals period exactly; nullptr when none.
const OpenPeriod* findPeriod(const std::vector<OpenPeriod>& periods, const QString& period);

}  // namespace tovak::betting
