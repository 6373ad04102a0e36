/*
 * Builds the column names that differ by game, as a shared list of kinds plus the game's suffix or
 * prefix. Callers pair these lists with values by position, so their order is part of the
 * contract.
 */
#include "masterdata/CustomerColumns.h"

#include <array>

#include "db/Dialect.h"

namespace tovak::masterdata {
namespace {
const QStringList& kinds() {
  static const QStringList k{"二星", "三星", "四星", "全車", "特號", "天二", "天三", "台號", "特尾"};
  return k;
}
}  // namespace

QStringList priceColumns(GameKind g) {
  const QString x = GameColumnSuffix(g);
  QStringList out;
  for (const QString& k : kinds()) out << k + x;
  out << QStringLiteral("樂翻天") + x;
  return out;
}

QStringList rateChoiceColumns(GameKind g) {
  const QString p = GameColumnPrefix(g) + QLatin1Char('_');
  return {p + QStringLiteral("港號賠率表"), p + QStringLiteral("台號賠率表"), p + QStringLiteral("台三賠率表"),
          p + QStringLiteral("反轉賠率表")};
}

const QStringList& takePercentColumns() {
  static const QStringList c = kinds() + QStringList{QStringLiteral("樂翻天")};
  return c;
}

// Box 5 (台號) gives index 7 and box 7 (天二) gives index 5. A box outside 0 to 9 makes at() throw.
int boxField(int box) {
  static constexpr std::array<int, PriceCount> map{0, 1, 2, 3, 4, 7, 8, 5, 6, 9};
  return map.at(static_cast<size_t>(box));
}

QString quotedList(const QStringList& columns) {
  QStringList q;
  for (const QString& c : columns) q << db::Dialect::quote(c);
  return q.join(QStringLiteral(", "));
}

}  // namespace tovak::masterdata
