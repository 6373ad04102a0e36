/*
 * Loads a party with the choices and prices of all games in one query, then checks its rate tables
 * for a single game on request. LoadStatementCustomer reads columns by position, so the select
 * list and the reading loops must stay in step. CheckStatementRateTables works on the loaded
 * choices, turning each into a number with choiceNumber and probing its table with hasRows.
 * LoadStatementPrices runs that check first and then returns prices already held in the customer,
 * without another query for them.
 */
#include "statements/StatementCustomer.h"

#include "db/Dialect.h"
#include "db/Query.h"
#include "db/TypedText.h"
#include "masterdata/CustomerColumns.h"

namespace tovak::statements {
namespace {

// A table choice as the number it names; empty, fractional or non-numeric text names none.
std::optional<qlonglong> choiceNumber(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  bool ok = false;
  const QString text = v.toString().trimmed();
  const qlonglong n = text.toLongLong(&ok);
  if (ok) return n;
  // Text that is no integer may still name a whole number: "3.0" gives 3, while "3.5" changes when
  // cast to an integer and back and so names none.
  const double d = text.toDouble(&ok);
  if (ok && d == static_cast<double>(static_cast<qlonglong>(d))) return static_cast<qlonglong>(d);
  return std::nullopt;
}

Result<bool> hasRows(db::Database& db, const QString& sql, const QVariantList& values) {
  auto r = db::scalar(db, sql, values);
  if (!r) return r.error();
  // The queries select the constant 1, so a found row cannot yield Null; an invalid value is taken
  // as no row.
  return r->isValid();
}

Error stop(const QString& table) {
  return Error{QStringLiteral("客戶資料裡面,") + table + QStringLiteral("未設定好"), QStringLiteral("訊息"),
               Icon::Stop};
}

}  // namespace

Result<std::optional<StatementCustomer>> LoadStatementCustomer(db::Database& db, CustomerKey key,
                                                               const QString& value) {
  // The value is checked by the filter matching its key before any query runs, and a refusal is
  // returned as the error.
  if (auto s = key == CustomerKey::Code ? db::checkCustomerCodeFilter(value) : db::checkCustomerNameFilter(value); !s)
    return s.error();
  QStringList cols{QStringLiteral("編號"), QStringLiteral("姓名"), QStringLiteral("類型"), QStringLiteral("群組")};
  // All games' choices come before all games' prices, not game by game. The loops below start at
  // position 4 and rely on this, on three choices per game and on priceColumns giving KindCount
  // names in kind order.
  for (GameKind g : AllGames) cols << masterdata::rateChoiceColumns(g).mid(0, 3);
  for (GameKind g : AllGames) cols << masterdata::priceColumns(g);
  const QString where = key == CustomerKey::Code ? QStringLiteral("\"編號\"") : QStringLiteral("\"姓名\"");
  auto q = db::exec(db,
                    QStringLiteral("SELECT ") + masterdata::quotedList(cols) +
                        QStringLiteral(" FROM \"客戶資料\" WHERE ") + where + QStringLiteral(" = ? ORDER BY ") +
                        db.dialect().byCodePoint(QStringLiteral("\"編號\"")) + QStringLiteral(", \"序號\""),
                    {value});
  if (!q) return q.error();
  // Only the first row in code order is used. A missing party is an empty optional, not an error,
  // so callers must test both levels.
  if (!q->next()) return std::optional<StatementCustomer>{};
  StatementCustomer c;
  c.code = q->value(0).toString();
  c.name = q->value(1).toString();
  c.type = q->value(2).toString();
  c.group = q->value(3).toString();
  int at = 4;
  for (auto& game : c.rateChoices)
    for (auto& choice : game) choice = q->value(at++);
  for (auto& game : c.unitPrices)
    for (double& price : game) price = q->value(at++).toDouble();
  return std::optional<StatementCustomer>{c};
}

Status CheckStatementRateTables(db::Database& db, const StatementCustomer& customer, GameKind game) {
  const auto& choice = customer.rateChoices[static_cast<size_t>(gameIndex(game))];
  struct Check {
    QString table;
    QString sql;
    bool textKey;
  };
  const Check checks[] = {
      {QStringLiteral("賠率表"), QStringLiteral("SELECT 1 FROM \"賠倍率表\" WHERE \"種類\" = ? AND \"編號\" = ?"),
       false},
      {QStringLiteral("台號賠率表"), QStringLiteral("SELECT 1 FROM \"台號賠率表\" WHERE \"編號\" = ?"), false},
      {QStringLiteral("台三賠率表"), QStringLiteral("SELECT 1 FROM \"台三賠率表\" WHERE \"編號\" = ?"), true},
  };
  for (size_t i = 0; i < 3; ++i) {
    const auto n = choiceNumber(choice[i]);
    if (!n) return stop(checks[i].table);
    QVariantList values;
    // 種類 is the first placeholder of the 賠倍率表 query, so the game name goes in ahead of the number.
    if (i == 0) values << gameName(game);
    // 台三賠率表 keeps its 編號 as text.
    values << (checks[i].textKey ? QVariant(QString::number(*n)) : QVariant(*n));
    auto found = hasRows(db, checks[i].sql + db.dialect().limit(1), values);
    if (!found) return found.error();
    if (!*found) return stop(checks[i].table);
  }
  return {};
}

Result<UnitPrices> LoadStatementPrices(db::Database& db, const StatementCustomer& customer, GameKind game) {
  if (auto s = CheckStatementRateTables(db, customer, game); !s) return s.error();
  return customer.prices(game);
}

}  // namespace tovak::statements
