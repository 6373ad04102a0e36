#include "tools/Draws.h"

#include "draws/Draws.h"
#include "tools/SimList.h"
#include "core/Numbers.h"

namespace tovak::tools {

Draw makeDraw(const QString& period, const std::array<QString, 6>& numbers) {
  Draw d;
  d.period = period;
  d.numbers = numbers;
  for (int i = 0; i < 6; ++i) d.values[i] = WholeNumber(boxValue(numbers[i]));
  return d;
}

Result<QList<Draw>> loadDraws(db::Database& db, GameKind game) {
  // The draw table's own reader gives the newest first, in the same period order on both
  // profiles.
  auto stored = draws::loadDraws(db, game);
  if (!stored) return stored.error();
  QList<Draw> out;
  out.reserve(static_cast<int>(stored->size()));
  for (auto it = stored->rbegin(); it != stored->rend(); ++it) {
    std::array<QString, 6> n;
    for (int i = 0; i < 6; ++i) n[i] = it->numbers[i].value_or(QString());
    out.append(makeDraw(it->period, n));
  }
  return out;
}

}  // namespace tovak::tools
