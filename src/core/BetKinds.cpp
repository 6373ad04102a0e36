/*
 * Finds rows of BetKinds by stored column. The first match wins, so 全車 gives row 3 and never row
 * 10.
 */
#include "core/BetKinds.h"

namespace tovak {

const BetKind& betKindAtRowColumn(int rowColumn) {
  for (const BetKind& k : BetKinds)
    if (k.rowColumn == rowColumn) return k;
  // An unknown place falls back to 二星 instead of failing.
  return BetKinds.front();
}

std::optional<BetKind> betKindByUnitColumn(const QString& column) {
  for (const BetKind& k : BetKinds)
    if (column == QString::fromUtf8(k.unitColumn)) return k;
  return std::nullopt;
}

QString priceColumn(const BetKind& k, const QString& gameSuffix) { return QString::fromUtf8(k.priceStem) + gameSuffix; }

}  // namespace tovak
