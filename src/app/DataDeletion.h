#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "core/Ask.h"
#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::app {

enum class DeletionMode { Period, WholeGame };

struct DeletionInput {
  GameKind game = GameKind::Jin539;
  DeletionMode mode = DeletionMode::Period;
  QString period;  // the period box: deletes up to and including this draw
};

struct DeletionCounts {
  int bets = 0;
  int draws = 0;
};

// One row of the bet tally grid.
struct PeriodTally {
  QString period;    // 期別
  QString date;      // 時間
  qint64 count = 0;  // 單量
};

inline const QString DeleteConfirm1 = QStringLiteral("確定刪除資料(下注資料會一併刪除)已結轉金額不會刪除");
inline const QString DeleteConfirm2 = QStringLiteral("再問一次,確定刪除資料?");
inline const QString DeleteConfirmCaption = QStringLiteral("確認");
inline const QString DeleteDone = QStringLiteral("刪除完成");
inline const QString DeleteDoneCaption = QStringLiteral("提示");

// The periods of the game's draws, trimmed, newest draw date first.
Result<QStringList> periodList(db::Database& db, GameKind game);
// Bets of the game grouped by 期別 and 時間, ordered by 期別 descending.
Result<std::vector<PeriodTally>> betTally(db::Database& db, GameKind game);

// Checks the input, asks both confirmations, then deletes in one transaction.
// Period mode compares real dates: a bet or draw goes when its draw date is on or before
// the chosen draw's date, so a newer period is never deleted whatever its text.
// nullopt: a confirmation was answered No and nothing changed. `working` is called once
// both are answered Yes, before the deletion starts, for the screen to say it is working.
Result<std::optional<DeletionCounts>> deleteData(db::Database& db, const DeletionInput& input, const Ask& ask,
                                                 const std::function<void()>& working = {});

}  // namespace tovak::app
