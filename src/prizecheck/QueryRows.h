#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::prizecheck {

// The rows of one list of the prize check screen, read whole: each grid holds its own.
struct Rows {
  QStringList columns;
  std::vector<QVariantList> values;

  int count() const { return static_cast<int>(values.size()); }
  bool empty() const { return values.empty(); }
  int column(const QString& name) const { return static_cast<int>(columns.indexOf(name)); }
  // The named field of row r; invalid when the row or the field does not exist.
  QVariant at(int r, const QString& name) const;
  QString text(int r, const QString& name) const { return at(r, name).toString(); }
};

Result<Rows> readRows(db::Database& db, const QString& sql, const QVariantList& values = {});

}  // namespace tovak::prizecheck
