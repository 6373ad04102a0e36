#include "masterdata/TableNumbers.h"

#include "db/Query.h"

namespace tovak::masterdata {
namespace {
// The class of the two-number advisory locks that keep the numbers of the rate tables.
constexpr int TableNumberLockClass = 0x544F5603;
}  // namespace

Status lockTableNumbers(db::Database& main, const QString& key) {
  if (main.isEmbedded()) return {};
  return db::execute(main, QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS INTEGER), hashtext(?))"),
                     {TableNumberLockClass, key});
}

QString renumberedTableMessage(const QString& table, const QString& shown, const QString& stored) {
  return QStringLiteral("%1編號 %2 已由其他工作站新增,新增的%1存為編號 %3").arg(table, shown, stored);
}

}  // namespace tovak::masterdata
