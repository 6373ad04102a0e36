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

Result<bool> storeChangedColumns(Database& db, const QString& table, const RowChange& change) {
  QStringList changed;
  QVariantList read, wanted;
  for (qsizetype i = 0; i < change.columns.size(); ++i) {
    if (sameStoredValue(change.read.value(i), change.wanted.value(i))) continue;
    changed << change.columns[i];
    read << change.read.value(i);
    wanted << change.wanted.value(i);
  }
  if (changed.isEmpty()) return true;
  if (change.oneValue) {
    changed = change.columns;
    read = change.read;
    wanted = change.wanted;
  }
  QStringList quoted;
  for (const QString& c : changed) quoted << Dialect::quote(c);
  // On the server the row stays locked until the caller's transaction ends; on SQLite the
  // transaction already holds the write lock.
  const QString select = QStringLiteral("SELECT %1 FROM %2%3%4")
                             .arg(quoted.join(QStringLiteral(", ")), Dialect::quote(table),
                                  conditions(change.keyColumns),
                                  db.isEmbedded() ? QString() : QStringLiteral(" FOR UPDATE"));
  auto now = exec(db, select, change.keyValues);
  if (!now) return now.error();
  if (!now->next()) return false;  // removed at another station
  bool asRead = true, asWanted = true;
  for (qsizetype i = 0; i < changed.size(); ++i) {
    const QVariant current = now->value(static_cast<int>(i));
    const bool wasRead = sameStoredValue(current, read.value(i)), isWanted = sameStoredValue(current, wanted.value(i));
    if (!change.oneValue && !wasRead && !isWanted) return false;
    asRead = asRead && wasRead;
    asWanted = asWanted && isWanted;
  }
  if (change.oneValue && !asRead && !asWanted) return false;
  now->finish();
  QStringList sets;
  for (const QString& c : quoted) sets << c + QStringLiteral(" = ?");
  if (auto s = execute(db, QStringLiteral("UPDATE %1 SET %2%3")
                               .arg(Dialect::quote(table), sets.join(QStringLiteral(", ")),
                                    conditions(change.keyColumns)),
                       wanted + change.keyValues);
      !s)
    return s.error();
  return true;
}

Result<QStringList> storeChangedValues(Database& db, const QString& table, const RowChange& change,
                                       const QStringList& names) {
  QStringList skipped;
  for (qsizetype i = 0; i < change.columns.size(); ++i) {
    const RowChange one{change.keyColumns, change.keyValues, {change.columns[i]}, {change.read.value(i)},
                        {change.wanted.value(i)}};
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
