#include "masterdata/TakePercents.h"

#include <QStringList>

#include "db/Dialect.h"
#include "db/Query.h"
#include "masterdata/Customers.h"

namespace tovak::masterdata {
namespace {

std::optional<double> readPercent(const QString& text) {
  const auto v = readNumber(text);
  if (!v || *v < 0) return std::nullopt;
  return v;
}

Error notAPercent(const QString& text) {
  return Error{QStringLiteral("吃單%「%1」必須是不小於0的數字").arg(text), MessageCaption, Icon::Stop};
}

}  // namespace

Result<std::vector<TakePercentRow>> loadTakePercents(db::Database& db) {
  auto q = db::exec(db, QStringLiteral("SELECT \"序號\", \"編號\", \"姓名\", %1 FROM \"客戶資料\" ORDER BY %2")
                            .arg(quotedList(takePercentColumns()), codeOrder(db)));
  if (!q) return q.error();
  std::vector<TakePercentRow> out;
  while (q->next()) {
    TakePercentRow r{q->value(0), q->value(1).toString(), q->value(2).toString(), {}};
    for (int i = 0; i < TakePercentCount; ++i)
      r.percents[static_cast<size_t>(i)] = QString::number(q->value(i + 3).toDouble(), 'g', 15);
    out.push_back(r);
  }
  return out;
}

Status storeTakePercents(db::Database& db, const std::vector<TakePercentRow>& rows) {
  for (const auto& r : rows)
    for (const QString& p : r.percents)
      if (!readPercent(p)) return notAPercent(p);
  QStringList sets;
  for (const QString& c : takePercentColumns()) sets << db::Dialect::quote(c) + QStringLiteral(" = ?");
  const QString sql = QStringLiteral("UPDATE \"客戶資料\" SET %1 WHERE \"序號\" = ?")
                          .arg(sets.join(QStringLiteral(", ")));
  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,吃單%未存入"));
  for (const auto& r : rows) {
    QVariantList values;
    for (const QString& p : r.percents) values << *readPercent(p);
    values << r.serial;
    if (auto s = db::execute(db, sql, values); !s) return s;
  }
  return tx.commit();
}

Status ApplyTakePercentToCustomer(TakePercentRow& row, const QString& value) {
  if (!readPercent(value)) return notAPercent(value);
  row.percents.fill(value.trimmed());
  return {};
}

Result<bool> ResetAllTakePercents(db::Database& db, const Ask& ask) {
  if (!ask(ResetQuestion, ResetCaption)) return false;
  QStringList sets;
  for (const QString& c : takePercentColumns()) sets << db::Dialect::quote(c) + QStringLiteral(" = 100");
  if (auto s = db::execute(db, QStringLiteral("UPDATE \"客戶資料\" SET %1").arg(sets.join(QStringLiteral(", "))));
      !s)
    return s.error();
  return true;
}

}  // namespace tovak::masterdata
