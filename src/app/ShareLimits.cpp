/*
 * Reads both limits from one row, each replaced on its own; a failed query also leaves the
 * caller's values untouched.
 */
#include "app/ShareLimits.h"

#include "db/Query.h"

namespace tovak::app {

void readShareLimits(db::Database& main, int& sameNumberLimit, int& pairLimit) {
  auto q = db::exec(main, QStringLiteral("SELECT \"同號\", \"對對\" FROM \"台號設定\""));
  if (!q || !q->next()) return;
  if (!q->value(0).isNull()) sameNumberLimit = q->value(0).toInt();
  if (!q->value(1).isNull()) pairLimit = q->value(1).toInt();
}

}  // namespace tovak::app
