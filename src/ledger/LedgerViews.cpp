/*
 * Reads the ledger, vouchers, draws and customers for display and changes nothing. Most functions
 * build one SELECT and pass its result to listRows, which turns it into field names and rows of
 * text; the customer list is read into Customer values instead, which the two lookups search in
 * memory. Text columns are sorted by code point, and the ledger detail uses the chain's own order,
 * so rows appear in the order in which balances are carried.
 */
#include "ledger/LedgerViews.h"

#include "core/RocDate.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "ledger/DrawPosting.h"
#include "ledger/LedgerChain.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tovak::ledger {

namespace {
// The values as text, as the grids show them.
Result<ListRows> listRows(Result<QSqlQuery> q) {
  // Taking the Result by value lets callers hand over a query directly; its error is passed on
  // here, so they need no check of their own.
  if (!q) return q.error();
  ListRows out;
  // The names come from the result's record, not from a row, so an empty list still has its
  // headings.
  const QSqlRecord record = q->record();
  for (int f = 0; f < record.count(); ++f) out.fields << record.fieldName(f);
  while (q->next()) {
    QStringList row;
    // A NULL becomes an empty text.
    for (int f = 0; f < record.count(); ++f) row << q->value(f).toString();
    out.rows.push_back(row);
  }
  if (q->lastError().isValid()) return Error{q->lastError().text()};
  return out;
}
}  // namespace

// Both ends belong to the window, which makes 31 days: for 31 March it starts on 1 March.
RecentWindow RecentWindow::forDay(const QDate& today) { return {RocDate(today.addDays(-30)), RocDate(today)}; }

const QStringList& drawListFields() {
  // This order is also the column order of drawList's SELECT and of its rows.
  static const QStringList fields{"期別", "開獎日期", "星期", "下單量", "下_下注金額", "下_中獎金額", "下_應收應付"};
  return fields;
}

Result<ListRows> drawList(db::Database& db, GameKind game) {
  QStringList quoted;
  for (const QString& f : drawListFields()) quoted << db::Dialect::quote(f);
  // The condition on 下單量 drops rows where it is 0 and also those where it is NULL, since a
  // comparison with NULL is not true. Periods run from the highest text down, with the serial
  // settling ties.
  return listRows(
      db::exec(db,
               QStringLiteral("SELECT %1 FROM \"應收應付\" "
                              "WHERE \"種類\" = ? AND \"下單量\" <> 0 ORDER BY %2 DESC, \"序號\"")
                   .arg(quoted.join(QStringLiteral(", ")), db.dialect().byCodePoint(QStringLiteral("\"期別\""))),
               {gameName(game)}));
}

Result<ListRows> postedList(db::Database& db, GameKind game, const QString& period) {
  return listRows(db::exec(db,
                           QStringLiteral("SELECT \"原編號\", \"原客戶\", \"應收應付\" FROM \"收付累計\" "
                                          "WHERE \"彩券別\" = ? AND \"期別\" = ? ORDER BY %1, \"序號\"")
                               .arg(db.dialect().byCodePoint(QStringLiteral("\"原編號\""))),
                           {gameName(game), period}));
}

Result<ListRows> voucherList(db::Database& db, const VoucherFilter& filter) {
  // An always-true first condition lets each filter below add itself with AND, in any combination.
  QString where = QStringLiteral(" WHERE 1 = 1");
  QVariantList values;
  if (filter.window) {
    where += QStringLiteral(" AND \"收款日期\" >= ? AND \"收款日期\" <= ?");
    // Values are appended in the same order as their placeholders; a new condition must add both
    // together.
    values << filter.window->start << filter.window->end;
  }
  // An empty code means the vouchers of all customers.
  if (!filter.customerCode.isEmpty()) {
    where += QStringLiteral(" AND \"客戶代號\" = ?");
    values << filter.customerCode;
  }
  QString sql = QStringLiteral(
                    "SELECT \"序號\", \"收款單號\", \"收款日期\", \"客戶代號\", \"客戶名稱\", \"類別\", "
                    "\"金額\", \"折讓\", \"承辦人\", \"總金額\", \"群組\" FROM \"收付記錄\"") +
                where + QStringLiteral(" ORDER BY ") + db.dialect().byCodePoint(QStringLiteral("\"收款日期\"")) +
                QStringLiteral(", \"序號\"");
  // The limit counts only without a window; a chosen window is shown in full. It cuts after the
  // sort, so the earliest dates are the ones kept.
  if (!filter.window && filter.limit) sql += db.dialect().limit(*filter.limit);
  return listRows(db::exec(db, sql, values));
}

std::optional<int> voucherLimit(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  // Text that is no number, is too large for an int, or is zero or negative gives no limit: " 20 "
  // gives 20, while "0" and "abc" give nullopt.
  if (!ok || n <= 0) return std::nullopt;
  return n;
}

Result<std::vector<Customer>> customers(db::Database& db) {
  auto q = db::exec(db, QStringLiteral("SELECT \"編號\", \"姓名\" FROM \"客戶資料\" ORDER BY %1")
                            .arg(db.dialect().byCodePoint(QStringLiteral("\"編號\""))));
  if (!q) return q.error();
  std::vector<Customer> out;
  while (q->next()) out.push_back({q->value(0).toString(), q->value(1).toString()});
  return out;
}

Result<ListRows> customerPick(db::Database& db) {
  auto all = customers(db);
  if (!all) return all.error();
  // Built by hand in the shape listRows returns, with the same two headings even when there are no
  // customers.
  ListRows out{{QStringLiteral("編號"), QStringLiteral("姓名")}, {}};
  for (const Customer& c : *all) out.rows.push_back({c.code, c.name});
  return out;
}

Result<ListRows> partyTotals(db::Database& db, GameKind game, const QString& period, bool upper) {
  return listRows(partyTotalsQuery(db, game, period, upper));
}

std::optional<Customer> LookUpCustomerByCode(const std::vector<Customer>& source, const QString& code) {
  // An exact comparison, and the first match wins.
  for (const Customer& c : source)
    if (c.code == code) return c;
  return std::nullopt;
}

std::optional<Customer> LookUpCustomerByName(const std::vector<Customer>& source, const QString& name) {
  // Names may repeat: over a list from customers() the match with the lowest code is returned.
  for (const Customer& c : source)
    if (c.name == name) return c;
  return std::nullopt;
}

Result<ListRows> partyList(db::Database& db) {
  // Grouping by name as well as code gives a code posted under two names two lines. The 累計 here is
  // summed from the amounts, not read from the stored column, so an opening carried by the first
  // row is left out: opening 100 and due 50 show 50. COALESCE keeps a group with only empty
  // amounts at 0 instead of NULL.
  return listRows(
      db::exec(db, QStringLiteral("SELECT \"原編號\", \"原客戶\", SUM(COALESCE(\"應收應付\", 0)) AS \"應收應付\", "
                                  "SUM(COALESCE(\"應收應付\", 0)) + SUM(COALESCE(\"沖銷金額\", 0)) AS \"累計\", "
                                  "COUNT(*) AS \"筆數\" FROM \"收付累計\" GROUP BY \"原客戶\", \"原編號\" "
                                  "ORDER BY %1, %2")
                       .arg(db.dialect().byCodePoint(QStringLiteral("\"原編號\"")),
                            db.dialect().byCodePoint(QStringLiteral("\"原客戶\"")))));
}

Result<ListRows> ledgerDetail(db::Database& db, const LedgerDetailFilter& filter) {
  QString sql = QStringLiteral(
      "SELECT \"彩券別\", \"期別\", \"原客戶\", \"上期未付\", \"轉帳日期\", \"開獎日期\", \"星期\", "
      "\"應收應付\", \"沖銷金額\", \"累計\", \"來源序號\", \"序號\", \"原編號\" FROM \"收付累計\"");
  QVariantList values;
  sql += QStringLiteral(" WHERE \"原編號\" = ?");
  values << filter.partyCode;
  // The window only hides rows. 上期未付 and 累計 are shown as stored, so the first visible row still
  // carries what came before it.
  if (filter.window) {
    sql += QStringLiteral(" AND \"轉帳日期\" >= ? AND \"轉帳日期\" <= ?");
    values << filter.window->start << filter.window->end;
  }
  sql += QStringLiteral(" ORDER BY ") + chainOrder(db);
  return listRows(db::exec(db, sql, values));
}

}  // namespace tovak::ledger
