/*
 * Moves rates between the grids and the scratch tables of the station database, and walks the
 * cursor through a rate grid. A grid row is known by its position in 編號 order, so a write turns
 * that position into the row's 序號 through the serials readScratch collected. Typed text passes
 * typedRate before writeScratchCell stores it.
 */
#include "masterdata/RateScratch.h"

#include <algorithm>

#include "core/Numbers.h"
#include "db/Query.h"
#include "db/TypedText.h"

namespace tovak::masterdata {
namespace {
// The quotes are needed because a bare 0 in SQL is the number, not the column.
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
    // Column 0 of the result is 序號, so the rate of units digit u is at 1 + u.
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
    // An empty rate is bound as a null that still carries the type Double.
    vals << (values[u].isNull() ? QVariant(QMetaType(QMetaType::Double)) : values[u]);
  }
  vals << rows.serials[row];
  return db::execute(
      station, QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"序號\" = ?").arg(table, sets.join(QStringLiteral(", "))),
      vals);
}

Result<QVariant> typedRate(const QString& table, const QString& column, const QString& field, const QString& text) {
  // The grids show thousands separators, so "1,234.5" is checked as "1234.5".
  auto v = db::checkTypedNumber({table, column, field}, QString(text).remove(QLatin1Char(',')));
  if (!v) return Error{v.error().message, NotANumberCaption};
  return *v ? QVariant(**v) : QVariant(QMetaType(QMetaType::Double));
}

GridCell nextRateCell(const RateCells& cells, GridCell from) {
  if (from.row < cells.firstRow || from.row > cells.lastRow) return {cells.firstRow, cells.firstCol};
  // In a block of columns 1 to 10, (3,0) goes to (3,1) and (3,10) to (4,1); max covers labels
  // further left.
  if (from.col < cells.lastCol) return {from.row, std::max(cells.firstCol, from.col + 1)};
  if (from.row < cells.lastRow) return {from.row + 1, cells.firstCol};
  return {cells.firstRow, cells.firstCol};
}

GridCell previousRateCell(const RateCells& cells, GridCell from) {
  if (from.row < cells.firstRow || from.row > cells.lastRow) return {cells.lastRow, cells.lastCol};
  // The mirror of nextRateCell: (4,1) and the label cell (4,0) both go to (3,10).
  if (from.col > cells.firstCol) return {from.row, std::min(cells.lastCol, from.col - 1)};
  if (from.row > cells.firstRow) return {from.row - 1, cells.lastCol};
  return {cells.lastRow, cells.lastCol};
}

Error noTransaction(const db::Transaction& tx) {
  return tx.startRefusal(QStringLiteral("無法開始交易,未儲存任何資料"));
}

Status writeScratchCell(db::Database& station, const QString& table, int row, int unit, const QString& text) {
  const auto v = typedRate(table, QString::number(unit), QStringLiteral("賠率"), text);
  if (!v) return v.error();
  auto rows = readScratch(station, table);
  if (!rows) return rows.error();
  // A position outside the table counts as success with nothing written, but the text has been
  // checked by then.
  if (row < 0 || static_cast<size_t>(row) >= rows->serials.size() || unit < 0 || unit > 9) return {};
  return db::execute(station, QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE \"序號\" = ?").arg(table).arg(unit),
                     {*v, rows->serials[row]});
}

}  // namespace tovak::masterdata
