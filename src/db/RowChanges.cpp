#include "db/RowChanges.h"

#include "db/Dialect.h"
#include "db/Query.h"

namespace tovak::db {
namespace {

bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return true;
    default:
      return false;
  }
}

// The WHERE clause of the row's key; none for a one-row table.
QString conditions(const QStringList& columns) {
  QStringList out;
  for (const QString& c : columns) out << Dialect::quote(c) + QStringLiteral(" = ?");
  return out.isEmpty() ? QString() : QStringLiteral(" WHERE ") + out.join(QStringLiteral(" AND "));
}

}  // namespace

bool sameStoredValue(const QVariant& a, const QVariant& b) {
  if (a.isNull() && b.isNull()) return true;
  if (isNumber(a) || isNumber(b)) {
    // Both sides went through a double: compare them as the screens print them.
    const auto text = [](const QVariant& v) { return QString::number(v.isNull() ? 0.0 : v.toDouble(), 'g', 15); };
    return text(a) == text(b);
  }
  return a.toString() == b.toString();
}

namespace {
// The columns the station changed, with their values as read and as wanted.
struct Changed {
  QStringList quoted;
  QVariantList read, wanted;
};
Changed changedColumns(const RowChange& change) {
  Changed out;
  for (qsizetype i = 0; i < change.columns.size(); ++i) {
    if (!change.oneValue && sameStoredValue(change.read.value(i), change.wanted.value(i))) continue;
    out.quoted << Dialect::quote(change.columns[i]);
    out.read << change.read.value(i);
    out.wanted << change.wanted.value(i);
  }
  // Columns of one value are all written once any of them changed, or none.
  if (change.oneValue) {
    bool same = true;
    for (qsizetype i = 0; i < out.read.size() && same; ++i) same = sameStoredValue(out.read[i], out.wanted[i]);
    if (same) return {};
  }
  return out;
}

Result<bool> untouched(Database& db, const QString& table, const RowChange& change, const Changed& changed) {
  if (changed.quoted.isEmpty()) return true;
  // On the server the row stays locked until the caller's transaction ends; on SQLite the
  // transaction already holds the write lock.
  const QString select =
      QStringLiteral("SELECT %1 FROM %2%3%4")
          .arg(changed.quoted.join(QStringLiteral(", ")), Dialect::quote(table), conditions(change.keyColumns),
               db.isEmbedded() ? QString() : QStringLiteral(" FOR UPDATE"));
  auto now = exec(db, select, change.keyValues);
  if (!now) return now.error();
  if (!now->next()) return false;  // removed at another station
  bool asRead = true, asWanted = true;
  for (qsizetype i = 0; i < changed.quoted.size(); ++i) {
    const QVariant current = now->value(static_cast<int>(i));
    const bool wasRead = sameStoredValue(current, changed.read[i]);
    const bool isWanted = sameStoredValue(current, changed.wanted[i]);
    if (!change.oneValue && !wasRead && !isWanted) return false;
    asRead = asRead && wasRead;
    asWanted = asWanted && isWanted;
  }
  // One value: stored as read, or already as wanted, but never a mix of two stations'.
  if (change.oneValue && !asRead && !asWanted) return false;
  now->finish();
  return true;
}
}  // namespace

Result<bool> unchangedElsewhere(Database& db, const QString& table, const RowChange& change) {
  return untouched(db, table, change, changedColumns(change));
}

Result<bool> storeChangedColumns(Database& db, const QString& table, const RowChange& change) {
  const Changed changed = changedColumns(change);
  if (changed.quoted.isEmpty()) return true;
  auto ok = untouched(db, table, change, changed);
  if (!ok || !*ok) return ok;
  const QStringList& quoted = changed.quoted;
  const QVariantList& wanted = changed.wanted;
  QStringList sets;
  for (const QString& c : quoted) sets << c + QStringLiteral(" = ?");
  if (auto s = execute(db,
                       QStringLiteral("UPDATE %1 SET %2%3")
                           .arg(Dialect::quote(table), sets.join(QStringLiteral(", ")), conditions(change.keyColumns)),
                       wanted + change.keyValues);
      !s)
    return s.error();
  return true;
}

Result<QStringList> storeChangedValues(Database& db, const QString& table, const RowChange& change,
                                       const QStringList& names) {
  QStringList skipped;
  for (qsizetype i = 0; i < change.columns.size(); ++i) {
    const RowChange one{
        change.keyColumns, change.keyValues, {change.columns[i]}, {change.read.value(i)}, {change.wanted.value(i)}};
    auto stored = storeChangedColumns(db, table, one);
    if (!stored) return stored.error();
    if (!*stored) skipped << names.value(i);
  }
  return skipped;
}

QString skippedRowsMessage(const QString& what, const QStringList& skipped) {
  return QStringLiteral("下列%1已由其他工作站修改,未存入:\n%2").arg(what, skipped.join(QLatin1Char('\n')));
}

}  // namespace tovak::db
