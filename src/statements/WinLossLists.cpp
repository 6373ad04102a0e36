/*
 * Splits 客戶資料 into two lists by the 選擇 flag and moves customers between them by setting that flag.
 * Both lists come from one query builder and differ only in the test on the flag. A move is
 * checked twice, against the list the caller loaded earlier and against the rows each update
 * reaches, and commits only after the last name. No state is kept here, so the caller loads both
 * lists again after a move.
 */
#include "statements/WinLossLists.h"

#include "db/Dialect.h"
#include "db/Query.h"
#include "statements/LedgerStatement.h"
#include "statements/TypedFilters.h"

namespace tovak::statements {
namespace {

Result<CustomerList> loadList(db::Database& db, bool chosen, const QString& group) {
  if (auto s = checkGroupFilter(group); !s) return s.error();
  QString sql = QStringLiteral("SELECT \"編號\", \"姓名\" FROM \"客戶資料\" WHERE ") +
                (chosen ? QStringLiteral("\"選擇\" = ?") : QStringLiteral("(\"選擇\" IS NULL OR \"選擇\" = ?)"));
  // Values are bound in the order of the placeholders: the flag first, then the group when that
  // filter is added.
  QVariantList values{QVariant(chosen)};
  if (group != QStringLiteral("全部")) {
    sql += QStringLiteral(" AND ") + db.dialect().containsValue(QStringLiteral("\"群組\""));
    values << group;
  }
  sql += QStringLiteral(" ORDER BY ") + db.dialect().byCodePoint(QStringLiteral("\"編號\"")) +
         QStringLiteral(", \"序號\"");
  auto q = db::exec(db, sql, values);
  if (!q) return q.error();
  CustomerList out;
  while (q->next()) out.push_back({q->value(0).toString(), q->value(1).toString()});
  return out;
}

}  // namespace

Result<CustomerList> ReloadUnchosenList(db::Database& db, const QString& group) { return loadList(db, false, group); }

Result<CustomerList> ReloadChosenList(db::Database& db, const QString& group) { return loadList(db, true, group); }

Status MoveCustomers(db::Database& db, const CustomerList& source, const QStringList& names, bool chosen) {
  const QString changed = QStringLiteral("清單已被變更,沒有移動任何客戶,清單已重新載入。");
  db::Transaction t(db);
  if (!t.started()) return t.startStatus();
  for (const auto& name : names) {
    const bool listed =
        std::any_of(source.begin(), source.end(), [&](const ListedCustomer& c) { return c.name == name; });
    if (!listed) return Error{QStringLiteral("找不到客戶「%1」:").arg(name) + changed, QStringLiteral("訊息")};
    auto q = db::exec(db, QStringLiteral("UPDATE \"客戶資料\" SET \"選擇\" = ? WHERE \"姓名\" = ?"),
                      {QVariant(chosen), name});
    if (!q) return Error{q.error().message + QStringLiteral("\n") + changed, q.error().caption};
    // Exactly one row must change: zero means the customer is gone, and a name shared by two rows
    // is refused too. The return comes before the commit.
    if (q->numRowsAffected() != 1)
      return Error{QStringLiteral("找不到客戶「%1」:").arg(name) + changed, QStringLiteral("訊息")};
  }
  return t.commit();
}

}  // namespace tovak::statements
