/*
 * Checks typed group and period texts by passing each to db::checkTypedFilter with the table and
 * column it filters on.
 */
#include "statements/TypedFilters.h"

#include "db/TypedText.h"

namespace tovak::statements {

Status checkGroupFilter(const QString& group) {
  return db::checkTypedFilter(QStringLiteral("群組"), {QStringLiteral("名稱"), group, QStringLiteral("群組")});
}

Status checkPeriodFilter(const QString& period) {
  return db::checkTypedFilter(QStringLiteral("開獎號碼"), {QStringLiteral("期別"), period});
}

}  // namespace tovak::statements
