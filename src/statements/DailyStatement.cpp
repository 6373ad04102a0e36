/*
 * Reads a party's bets of one draw date from the database and builds the daily statement from
 * them. RenderDailyStatement loads the party and its previous balance, then for each game with
 * bets fetches the draw and the prices and hands them to RenderDailyStatementSection. Any read or
 * price error ends the whole render, so a partly summed statement is never returned.
 * LoadDailyCustomers supplies the list of parties with bets on a date.
 */
#include "statements/DailyStatement.h"

#include "core/Numbers.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "statements/LedgerStatement.h"
#include "statements/StatementCustomer.h"
#include "statements/TypedFilters.h"

namespace tovak::statements {
namespace {

// Column stems of the per-kind groups of 下注資料, in the summary's kind order.
const QStringList& kindStems() {
  // Matched to the summary by position, not by name: the ninth stem is 台三, while the summary's
  // ninth kind is headed 特尾. Reordering this list moves figures to other columns.
  static const QStringList s{"二星", "三星", "四星", "全車", "特別號", "天二", "天三", "台號", "台三", "反轉"};
  return s;
}

QString quoted(const QString& column) { return QLatin1Char('"') + column + QLatin1Char('"'); }

// Null and text that is no number both come back empty, which makes the tally leave the cell alone
// instead of adding a zero.
std::optional<double> number(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<QString> text(const QVariant& v) {
  return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

QString betColumns() {
  QStringList c{quoted(QStringLiteral("下注金額")), quoted(QStringLiteral("中獎金額"))};
  // The select order is a contract with readBet(): the two totals, then all kinds of 碰數, of 中獎 and
  // of 金額, then three 降碰 columns. Change both together.
  for (const char* group : {"碰數", "中獎", "金額"})
    for (const QString& k : kindStems()) c << quoted(k + QString::fromUtf8(group));
  for (int k = 0; k < 3; ++k) c << quoted(kindStems()[k] + QStringLiteral("降碰"));
  return c.join(QStringLiteral(", "));
}

DailyBet readBet(const QSqlQuery& q) {
  DailyBet b;
  b.stake = number(q.value(0));
  b.wins = number(q.value(1));
  for (int k = 0; k < DailyKinds; ++k) {
    // With ten kinds the combinations are columns 2-11, the hits 12-21, the amounts 22-31 and the
    // reductions 32-34.
    b.combos[size_t(k)] = number(q.value(2 + k));
    b.hits[size_t(k)] = number(q.value(2 + DailyKinds + k));
    b.amounts[size_t(k)] = number(q.value(2 + 2 * DailyKinds + k));
  }
  for (int k = 0; k < 3; ++k) b.reduced[size_t(k)] = number(q.value(2 + 3 * DailyKinds + k));
  return b;
}

Result<std::vector<DailyBet>> readBets(db::Database& db, const QString& code, const QString& drawDate, GameKind game) {
  // The fixed order by 序號 matters because the section rounds its sums after each bet.
  auto q = db::exec(db,
                    QStringLiteral("SELECT ") + betColumns() +
                        QStringLiteral(" FROM \"下注資料\" WHERE \"時間\" = ? AND \"客戶編號\" = ? "
                                       "AND \"種類\" = ? ORDER BY \"序號\""),
                    {drawDate, code, gameName(game)});
  if (!q) return q.error();
  std::vector<DailyBet> bets;
  while (q->next()) bets.push_back(readBet(*q));
  return bets;
}

Result<std::optional<DailyDraw>> readDraw(db::Database& db, const QString& drawDate, GameKind game) {
  QStringList numbers{"號碼一", "號碼二", "號碼三", "號碼四", "號碼五"};
  // The special number goes last, as DailyDraw expects.
  if (gameHasSpecialNumber(game)) numbers << QStringLiteral("號碼六") << QStringLiteral("特別號");
  QStringList cols{quoted(QStringLiteral("開獎日期")), quoted(QStringLiteral("星期"))};
  for (const QString& n : numbers) cols << quoted(n);
  // Several draws may share a date; the highest period by code point wins, then the highest 序號.
  auto q = db::exec(db,
                    QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM \"開獎號碼\" WHERE \"種類\" = ? AND \"開獎日期\" = ? "
                                       "ORDER BY ") +
                        db.dialect().byCodePoint(QStringLiteral("\"期別\"")) + QStringLiteral(" DESC, \"序號\" DESC") +
                        db.dialect().limit(1),
                    {gameName(game), drawDate});
  if (!q) return q.error();
  // No draw is not an error: the section is still rendered, with its number label left bare.
  if (!q->next()) return std::optional<DailyDraw>();
  DailyDraw d;
  d.date = text(q->value(0));
  d.weekday = text(q->value(1));
  for (int i = 0; i < numbers.size(); ++i) d.numbers.push_back(text(q->value(2 + i)));
  return std::optional<DailyDraw>(d);
}

}  // namespace

Result<std::vector<DailyListItem>> LoadDailyCustomers(db::Database& db, const QString& drawDate, const QString& group,
                                                      const std::optional<QString>& onlyCode) {
  // Checked first even when `onlyCode` is given and the group goes unused.
  if (auto s = checkGroupFilter(group); !s) return s.error();
  QString where = QStringLiteral(" WHERE \"時間\" = ?");
  QVariantList values{drawDate};
  // A single code takes precedence over the group. Each branch adds its condition and its value
  // together, so the values stay in the order of the placeholders.
  if (onlyCode) {
    where += QStringLiteral(" AND \"客戶編號\" = ?");
    values << *onlyCode;
  } else if (group != QStringLiteral("全部")) {
    where += QStringLiteral(" AND ") + db.dialect().containsValue(QStringLiteral("\"群組\""));
    values << group;
  }
  const auto& d = db.dialect();
  // Grouped by code and name, so a party whose bets carry two names is listed once for each, with
  // separate counts.
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"客戶編號\", \"客戶姓名\", COUNT(\"序號\") FROM \"下注資料\"") + where +
                        QStringLiteral(" GROUP BY \"時間\", \"客戶編號\", \"客戶姓名\" ORDER BY ") +
                        d.byCodePoint(QStringLiteral("\"客戶編號\"")) + QStringLiteral(", ") +
                        d.byCodePoint(QStringLiteral("\"客戶姓名\"")),
                    values);
  if (!q) return q.error();
  std::vector<DailyListItem> out;
  while (q->next()) out.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toInt()});
  return out;
}

Result<double> LookupDailyPreviousBalance(db::Database& db, const QString& customerName, const QString& drawDate,
                                          const QString& amountFormat) {
  const auto& d = db.dialect();
  // Takes one row only, the first by transfer date, then 彩券別, then 序號; the balances of further
  // rows are not added.
  auto v = db::scalar(db,
                      QStringLiteral("SELECT \"上期未付\" FROM \"收付累計\" WHERE \"原客戶\" = ? AND "
                                     "\"開獎日期\" = ? ORDER BY ") +
                          d.byCodePoint(QStringLiteral("\"轉帳日期\"")) + QStringLiteral(", ") +
                          d.byCodePoint(QStringLiteral("\"彩券別\"")) + QStringLiteral(", \"序號\"") + d.limit(1),
                      {customerName, drawDate});
  if (!v) return v.error();
  const auto balance = number(*v);
  // No row, a null, an unreadable value and zero all count as no balance.
  if (!balance || *balance == 0) return 0.0;
  return ThroughFormat(*balance, amountFormat);
}

Result<DailyStatement> RenderDailyStatement(db::Database& db, const QString& code, const QString& drawDate,
                                            const DailySettings& settings) {
  auto party = LoadStatementCustomer(db, CustomerKey::Code, code);
  if (!party) return party.error();
  DailyStatement st;
  // An unknown party is a normal result with `found` false, not an error.
  if (!*party) return st;
  const StatementCustomer& customer = **party;
  st.found = true;
  st.customerCode = customer.code;
  st.customerName = customer.name;
  st.stakeSide = customer.type == QStringLiteral("客戶") || customer.type == QStringLiteral("代理");
  st.customerLabel += st.customerName;
  st.dateLabel += drawDate;

  // Needed before the first section, since each section works the previous balance into the day's
  // totals.
  auto previous = LookupDailyPreviousBalance(db, st.customerName, drawDate, settings.formats.AmountFormat);
  if (!previous) return previous.error();
  st.previousBalance = *previous;

  for (GameKind g : AllGames) {
    auto bets = readBets(db, code, drawDate, g);
    if (!bets) return bets.error();
    // Skipped before the draw and the prices are read, so a missing rate table only matters for a
    // game the party has bet on.
    if (bets->empty()) continue;
    auto draw = readDraw(db, drawDate, g);
    if (!draw) return draw.error();
    // A missing rate table refuses the whole statement: no understated page.
    auto prices = LoadStatementPrices(db, customer, g);
    if (!prices) return prices.error();
    RenderDailyStatementSection(st, g, *draw, *prices, *bets, settings);
  }
  // Stays outside the loop: it goes over all sections and may drop their price rows, which must
  // happen once.
  finishDailyStatement(st, settings);
  return st;
}

}  // namespace tovak::statements
