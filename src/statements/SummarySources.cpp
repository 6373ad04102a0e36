/*
 * Reads from the database what the summaries show: the customer lists, and the full input of one
 * rendering. For a list, the statement lookup decides which customers appear and in what order,
 * and withListColumns joins their stored columns to it in memory. For a rendering,
 * LoadSummarySource goes from customer to draw to bets to previous balance, because the later
 * reads need the customer's name and the draw's date. A failed read ends the load with its error,
 * while a missing customer or draw is a normal, emptier result.
 */
#include "statements/SummarySources.h"

#include <QHash>
#include <QSqlRecord>

#include <algorithm>

#include "db/Query.h"
#include "statements/PreviousBalance.h"
#include "statements/StatementCustomer.h"
#include "statements/StatementLists.h"

namespace tovak::statements {

namespace {

// Column stems of the ten kinds in 下注資料 (…碰數, …中獎, …金額).
const std::array<const char*, SummaryKindCount> BetStems{"二星", "三星", "四星", "全車", "特別號",
                                                         "天二", "天三", "台號", "台三", "反轉"};

QString quoted(const QString& column) { return QLatin1Char('"') + column + QLatin1Char('"'); }

// The order is a contract: these names become the list's fields, and each row's values must line
// up with them. withListColumns relies on 編號 being first and 頁碼 third.
const QStringList& listColumns() {
  static const QStringList columns{QStringLiteral("編號"),
                                   QStringLiteral("姓名"),
                                   QStringLiteral("頁碼"),
                                   QStringLiteral("群組"),
                                   QStringLiteral("台539_港號賠率表"),
                                   QStringLiteral("台539_台號賠率表"),
                                   QStringLiteral("台539_台三賠率表"),
                                   QStringLiteral("台649_港號賠率表"),
                                   QStringLiteral("台649_台號賠率表"),
                                   QStringLiteral("台649_台三賠率表"),
                                   QStringLiteral("港649_港號賠率表"),
                                   QStringLiteral("港649_台號賠率表"),
                                   QStringLiteral("港649_台三賠率表"),
                                   QStringLiteral("類型"),
                                   QStringLiteral("歸屬代理"),
                                   QStringLiteral("降倍"),
                                   QStringLiteral("車漲"),
                                   QStringLiteral("二星"),
                                   QStringLiteral("三星"),
                                   QStringLiteral("四星"),
                                   QStringLiteral("全車"),
                                   QStringLiteral("特號"),
                                   QStringLiteral("台號"),
                                   QStringLiteral("特尾"),
                                   QStringLiteral("天二"),
                                   QStringLiteral("天三")};
  return columns;
}

double number(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

}  // namespace

namespace {
// The listed parties with the columns of the list.
Result<SummaryCustomerList> withListColumns(db::Database& db, const Result<std::vector<StatementListRow>>& listed) {
  if (!listed) return listed.error();
  // The columns the list shows besides the highest page, per customer code.
  QStringList shown;
  // 頁碼 is left out of the query because its value comes from the listed row's highestPage; it is
  // put back into each row below.
  for (const QString& column : listColumns())
    if (column != QStringLiteral("頁碼")) shown << quoted(column);
  // One pass over the customer table fills a map by code, so the listed customers need no query of
  // their own.
  auto q = db::exec(
      db, QStringLiteral("SELECT %1 FROM \"客戶資料\" ORDER BY \"序號\"").arg(shown.join(QStringLiteral(", "))));
  if (!q) return q.error();
  QHash<QString, QStringList> columns;
  while (q->next()) {
    QStringList row;
    for (int f = 0; f < shown.size(); ++f) row << q->value(f).toString();
    // When a code occurs twice, the row with the lowest 序號 wins, since rows arrive in that order
    // and later ones are skipped.
    if (!columns.contains(row[0])) columns.insert(row[0], row);
  }
  SummaryCustomerList list{listColumns(), {}};
  // Walking the listed rows, not the map, keeps the lookup's order; a QHash has none.
  for (const StatementListRow& r : *listed) {
    QStringList row = columns.value(r.code);
    // A listed code without a customer row gives an empty list here and is left out, which also
    // keeps the insert at index 2 within range.
    if (row.isEmpty()) continue;
    // Index 2 is the place of 頁碼 in listColumns, after 編號 and 姓名, so the values behind it move
    // back into step with the field names.
    row.insert(2, QString::number(r.highestPage));
    list.rows.push_back(row);
  }
  return list;
}
}  // namespace

Result<SummaryCustomerList> LoadSummaryCustomers(db::Database& db, GameKind game, const QString& period,
                                                 const QString& group, const std::optional<QString>& onlyCode) {
  return withListColumns(db, LoadStatementCustomers(db, game, period, group, onlyCode));
}

Result<SummaryCustomerList> LoadRangeCustomers(db::Database& db, GameKind game, const QString& first,
                                               const QString& last, const QString& group,
                                               const std::optional<QString>& onlyCode) {
  return withListColumns(db, LoadStatementCustomers(db, game, first, last, group, onlyCode));
}

Result<std::optional<SummaryCustomer>> LoadSummaryCustomer(db::Database& db, const QString& code, GameKind game) {
  auto party = LoadStatementCustomer(db, CustomerKey::Code, code);
  if (!party) return party.error();
  // No such customer is a success holding an empty optional, so callers must test both the result
  // and the optional inside it.
  if (!*party) return std::optional<SummaryCustomer>{};
  const StatementCustomer& found = **party;
  SummaryCustomer c{found.code, found.name, found.type, {}};
  const UnitPrices& prices = found.prices(game);
  // Copies by position, so the game's prices must be in the summary's kind order and number no
  // more than SummaryKindCount.
  std::copy(prices.begin(), prices.end(), c.prices.begin());
  return std::optional<SummaryCustomer>{c};
}

Result<SummarySource> LoadSummarySource(db::Database& db, const QString& code, const QString& period, GameKind game,
                                        const AmountFormats& formats) {
  SummarySource source;
  auto customer = LoadSummaryCustomer(db, code, game);
  if (!customer) return customer.error();
  // Without a customer the source goes back empty but successful, and neither the draw nor the
  // bets are read.
  if (!*customer) return source;
  source.customer = *customer;
  const SummaryCustomer& c = **customer;

  auto draw = LoadStatementDraw(db, game, period.trimmed());
  if (!draw) return draw.error();
  QString drawPeriod;
  if (*draw) {
    // The balance lookup below gets the period as the draw itself carries it, not the caller's
    // text.
    drawPeriod = (*draw)->period;
    SummaryDraw d{(*draw)->drawDate.toString(), (*draw)->weekday.toString(), {}};
    for (int i = 0; i < 7; ++i) d.numbers[size_t(i)] = (*draw)->numbers[size_t(i)].toString();
    source.draw = d;
  }

  // The ending is the outer loop, so the thirty columns come in three blocks of ten: all 碰數, then
  // all 中獎, then all 金額. The reading loop below depends on this.
  QStringList kindColumns;
  for (const char* ending : {"碰數", "中獎", "金額"})
    for (const char* stem : BetStems) kindColumns << quoted(QString::fromUtf8(stem) + QString::fromUtf8(ending));
  // Sorting by 頁碼 first is needed by the page layout, which expects the bets in that order; 序號
  // fixes the order within a page.
  auto bets = db::exec(db,
                       QStringLiteral("SELECT \"頁碼\", \"連碰柱碰\", \"資料\", \"下注金額\", \"特別號\", "
                                      "\"碰漲備註\", \"備註\", \"二星降碰\", \"三星降碰\", \"四星降碰\", %1 "
                                      "FROM \"下注資料\" WHERE \"客戶編號\" = ? AND \"期別\" = ? AND "
                                      "\"種類\" = ? ORDER BY \"頁碼\", \"序號\"")
                           .arg(kindColumns.join(QStringLiteral(", "))),
                       {code, period, gameName(game)});
  if (!bets) return bets.error();
  while (bets->next()) {
    const QSqlQuery& b = *bets;
    SummaryBet bet;
    bet.page = b.value(0).toInt();
    bet.kindWord = b.value(1).toString();
    bet.text = b.value(2).toString();
    bet.stake = number(b.value(3));
    bet.specialUnits = number(b.value(4));
    bet.riseNote = b.value(5).toString();
    bet.note = b.value(6).toString();
    for (int i = 0; i < 3; ++i) bet.reduced[size_t(i)] = number(b.value(7 + i));
    // Ten fixed columns come first, so the blocks start at 10, 20 and 30. For 全車, k = 3, the
    // values are at 13, 23 and 33. A column added to the fixed part shifts all three.
    for (int k = 0; k < SummaryKindCount; ++k) {
      bet.combos[size_t(k)] = number(b.value(10 + k));
      bet.hits[size_t(k)] = number(b.value(20 + k));
      bet.wins[size_t(k)] = number(b.value(30 + k));
    }
    source.bets.push_back(bet);
  }
  // The balance is looked up by the customer's name, not the code, and needs the draw's date; with
  // no draw it keeps its initial 0.
  if (source.draw) {
    auto previous = LookupSummaryPreviousBalance(db, c.name, game, drawPeriod, source.draw->drawDate, formats);
    if (!previous) return previous.error();
    source.previousBalance = *previous;
  }
  return source;
}

}  // namespace tovak::statements
