#include "masterdata/RateScratch.h"

#include <cmath>

#include "core/Numbers.h"
#include "db/Query.h"

namespace tovak::masterdata {
namespace {
QString unitColumns() {
  QStringList cols;
  for (int u = 0; u < 10; ++u) cols << QStringLiteral("\"%1\"").arg(u);
  return cols.join(QStringLiteral(", "));
}
}  // namespace

Result<ScratchRows> readScratch(db::Database& station, const QString& table) {
  auto q =
      db::exec(station, QStringLiteral("SELECT \"序號\", %1 FROM \"%2\" ORDER BY \"編號\"").arg(unitColumns(), table));
  if (!q) return q.error();
  ScratchRows out;
  while (q->next()) {
    out.serials.push_back(q->value(0));
    ScratchRow r;
    for (int u = 0; u < 10; ++u) r[u] = q->value(1 + u);
    out.rates.push_back(r);
  }
  return out;
}

Status writeScratchRow(db::Database& station, const QString& table, const ScratchRows& rows, size_t row,
                       const ScratchRow& values) {
  if (row >= rows.serials.size()) return {};
  QStringList sets;
  QVariantList vals;
  for (int u = 0; u < 10; ++u) {
    sets << QStringLiteral("\"%1\" = ?").arg(u);
    vals << (values[u].isNull() ? QVariant(QMetaType(QMetaType::Double)) : values[u]);
  }
  vals << rows.serials[row];
  return db::execute(
      station, QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"序號\" = ?").arg(table, sets.join(QStringLiteral(", "))),
      vals);
}

std::optional<QVariant> rateFromText(const QString& text) {
  const QString t = text.trimmed().remove(QLatin1Char(','));
  if (t.isEmpty()) return QVariant(QMetaType(QMetaType::Double));
  // Digits, a sign and a point only, as every number box reads; a double keeps 15 digits.
  const std::optional<double> v = TypedNumber(t);
  if (!v || std::fabs(*v) > 999999999999999.0) return std::nullopt;
  return QVariant(*v);
}

Error notANumber(const QString& what, const QString& text) {
  return Error{QStringLiteral("%1「%2」不是數字,未儲存").arg(what, text), NotANumberCaption};
}

Error noTransaction(const db::Transaction& tx) {
  return tx.startRefusal(QStringLiteral("無法開始交易,未儲存任何資料"));
}

Status writeScratchCell(db::Database& station, const QString& table, int row, int unit, const QString& text) {
  const auto v = rateFromText(text);
  if (!v) return notANumber(QStringLiteral("賠率"), text);
  auto rows = readScratch(station, table);
  if (!rows) return rows.error();
  if (row < 0 || static_cast<size_t>(row) >= rows->serials.size() || unit < 0 || unit > 9) return {};
  return db::execute(station, QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE \"序號\" = ?").arg(table).arg(unit),
                     {*v, rows->serials[row]});
}

}  // namespace tovak::masterdata
