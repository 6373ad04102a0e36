/*
 * Moves the take percentages of 客戶資料 between the database and the editing rows, where they are
 * held as text. Storing checks the whole batch before it opens a transaction, then hands over each
 * party's read and wanted values together, so a row changed elsewhere can be detected and skipped.
 * The reset is one statement over the whole table and makes no such comparison.
 */
#include "masterdata/TakePercents.h"

#include <QStringList>

#include "db/Dialect.h"
#include "db/Query.h"
#include "db/RowChanges.h"
#include "db/TypedText.h"
#include "masterdata/Customers.h"

namespace tovak::masterdata {
namespace {

const char* const PercentLabels[TakePercentCount] = {"二星", "三星", "四星", "全車", "特號",
                                                     "天二", "天三", "台號", "特尾", "樂翻天"};

// A percentage box as every number box reads: empty is 0; the bounds are the book's.
Result<double> readPercent(const QString& text, int column, const QString& field = {}) {
  auto v = db::checkTypedNumber({QStringLiteral("客戶資料"), takePercentColumns()[column],
                                 field.isEmpty() ? QString::fromUtf8(PercentLabels[column]) : field},
                                text);
  if (!v) return v.error();
  return v->value_or(0.0);
}

}  // namespace

Result<std::vector<TakePercentRow>> loadTakePercents(db::Database& db) {
  auto q =
      db::exec(db, QStringLiteral("SELECT \"序號\", \"編號\", \"姓名\", %1 FROM \"客戶資料\" ORDER BY %2, \"序號\"")
                       .arg(quotedList(takePercentColumns()), db.dialect().byCodePoint(QStringLiteral("\"編號\""))));
  if (!q) return q.error();
  std::vector<TakePercentRow> out;
  while (q->next()) {
    TakePercentRow r{q->value(0), q->value(1).toString(), q->value(2).toString(), {}};
    // Three columns come before the percentages, hence i + 3. Fifteen significant digits show 0.1
    // as "0.1" without binary noise; a NULL becomes "0".
    for (int i = 0; i < TakePercentCount; ++i)
      r.percents[static_cast<size_t>(i)] = QString::number(q->value(i + 3).toDouble(), 'g', 15);
    out.push_back(r);
  }
  return out;
}

Result<QStringList> storeTakePercents(db::Database& db, const std::vector<TakePercentChange>& changes) {
  // This pass is what lets the loop below dereference readPercent without a test, and a refusal
  // here comes before anything is written.
  for (const auto& c : changes)
    for (int i = 0; i < TakePercentCount; ++i)
      if (auto v = readPercent(c.now.percents[static_cast<size_t>(i)], i); !v) return v.error();
  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,吃單%未存入"));
  QStringList skipped;
  for (const auto& c : changes) {
    QVariantList read, wanted;
    for (size_t i = 0; i < c.now.percents.size(); ++i) {
      // A read text that gives no number becomes an invalid QVariant, while an empty wanted text
      // becomes 0.
      const auto before = readNumber(c.read.percents[i]);
      read << (before ? QVariant(*before) : QVariant());
      wanted << *readPercent(c.now.percents[i], static_cast<int>(i));
    }
    auto stored = db::storeChangedColumns(
        db, QStringLiteral("客戶資料"), {{QStringLiteral("序號")}, {c.now.serial}, takePercentColumns(), read, wanted});
    if (!stored) return stored.error();
    // A skipped party does not stop the batch: the loop goes on and the other parties are still
    // committed.
    if (!*stored) skipped << partyName(c.now.code, c.now.name);
  }
  if (auto s = tx.commit(); !s) return s.error();
  return skipped;
}

Status ApplyTakePercentToCustomer(TakePercentRow& row, const QString& value) {
  // The check is made per column, so each one is tried, and the row changes only after all of them
  // accept the value.
  for (int i = 0; i < TakePercentCount; ++i)
    if (auto v = readPercent(value, i, QStringLiteral("全部修正")); !v) return v.error();
  row.percents.fill(value.trimmed());
  return {};
}

Result<bool> ResetAllTakePercents(db::Database& db, const Ask& ask) {
  if (!ask(ResetQuestion, ResetCaption)) return false;
  QStringList sets;
  for (const QString& c : takePercentColumns()) sets << db::Dialect::quote(c) + QStringLiteral(" = 100");
  if (auto s = db::execute(db, QStringLiteral("UPDATE \"客戶資料\" SET %1").arg(sets.join(QStringLiteral(", ")))); !s)
    return s.error();
  return true;
}

}  // namespace tovak::masterdata
