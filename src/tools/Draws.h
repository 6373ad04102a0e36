#pragma once
#include <QList>
#include <QString>

#include <array>

#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::tools {

// One stored draw as the simulators read it: its period and numbers as stored, and the
// numbers' values ("7" and "07" are both 7; an empty column is 0).
struct Draw {
  QString period;
  std::array<QString, 6> numbers;
  std::array<qint64, 6> values{};
};

Draw makeDraw(const QString& period, const std::array<QString, 6>& numbers);

// The game's draws, oldest first (期別 in ascending text order).
Result<QList<Draw>> loadDraws(db::Database& db, GameKind game);

}  // namespace tovak::tools
