/*
 * Passes the typed group text to the shared typed-filter check and returns its Status.
 */
#include "statements/GroupFilter.h"

#include "db/TypedText.h"

namespace tovak::statements {

Status checkGroupFilter(const QString& group) {
  return db::checkTypedFilter(QStringLiteral("群組"), {QStringLiteral("名稱"), group, QStringLiteral("群組")});
}

}  // namespace tovak::statements
