/*
 * Runs a query and copies its whole result into Rows, names and values apart, so that fields can
 * be looked up by name afterwards.
 */
#include "prizecheck/QueryRows.h"

#include <QSqlRecord>

#include "db/Query.h"

namespace tovak::prizecheck {

QVariant Rows::at(int r, const QString& name) const {
  const int c = column(name);
  if (r < 0 || r >= count() || c < 0) return {};
  return values[static_cast<size_t>(r)].value(c);
}

Result<Rows> readRows(db::Database& db, const QString& sql, const QVariantList& values) {
  auto q = db::exec(db, sql, values);
  if (!q) return q.error();
  Rows out;
  // The names are taken before the first next(), so a result without rows still has its columns.
  const QSqlRecord rec = q->record();
  for (int i = 0; i < rec.count(); ++i) out.columns << rec.fieldName(i);
  while (q->next()) {
    QVariantList row;
    for (int i = 0; i < rec.count(); ++i) row << q->value(i);
    out.values.push_back(row);
  }
  return out;
}

}  // namespace tovak::prizecheck
