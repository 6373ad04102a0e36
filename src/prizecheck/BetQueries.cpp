/*
 * Turns the stored bets and prices of customers and agents into the figures the query screens
 * show. The page list, the two summaries and the agent page listing get their bets through
 * readSheetBets, while the agent margins walk a forward cursor over just the columns they need.
 * Many running sums are kept as their shown text would read, so the order of adding and rounding
 * is part of the result. No function keeps state between calls, and a failed query is handed back
 * as its error.
 */
#include "prizecheck/BetQueries.h"

#include <cmath>
#include <map>

#include "core/BetKinds.h"
#include "core/Numbers.h"
#include "db/Dialect.h"
#include "db/ForwardRows.h"
#include "db/Query.h"
#include "prizecheck/CustomerPricing.h"

namespace tovak::prizecheck {
namespace {

const QString CrLf = QStringLiteral("\r\n");

// The where and order texts become part of the SQL itself; data belongs in values, which fill the
// question marks from left to right.
Result<std::vector<SheetBet>> readSheetBets(db::Database& db, const QString& where, const QString& order,
                                            const QVariantList& values) {
  auto q = db::exec(
      db, QStringLiteral("SELECT %1 FROM \"下注資料\" WHERE %2 ORDER BY %3").arg(sheetBetColumns(), where, order),
      values);
  if (!q) return q.error();
  std::vector<SheetBet> bets;
  while (q->next()) bets.push_back(readSheetBet(*q));
  return bets;
}

qlonglong pageValue(const QString& page) { return static_cast<qlonglong>(NumericValue(page)); }

// 客戶資料's row of a code; no row gives an empty list.
Result<Rows> customerRow(db::Database& db, const QString& code) {
  return readRows(db, QStringLiteral("SELECT * FROM \"客戶資料\" WHERE \"編號\" = ?"), {code});
}
double price(const Rows& row, const QString& column) { return row.empty() ? 0 : row.at(0, column).toDouble(); }

// The array is indexed by the kind's column in a bet row, not by the screen order the loop runs
// through, so prices[k] can be multiplied by quantity k of a bet. Without a game or a customer row
// every price stays 0.
std::array<double, KindCount> marginPrices(const Rows& row, std::optional<GameKind> game) {
  std::array<double, KindCount> prices{};
  if (!game) return prices;
  for (int b = 0; b < BetRowKindCount; ++b)
    prices[static_cast<size_t>(betKindAt(b).rowColumn)] =
        price(row, priceColumn(betKindAt(b), GameColumnSuffix(*game)));
  return prices;
}

QString rounded3(double x) { return DecimalText(Round(x, 3)); }

// NumericValue(rounded3(x)) without the text: below 10^11 the text shows the three decimals
// whole, so it reads back as the thousandths divided out.
double rounded3Value(double x) {
  // With x = 2.3456, r is 2.346, llround gives the whole number 2346, and dividing gives the
  // double nearest to 2.346, just as parsing the text would. From 10^11 on the text itself has to
  // decide.
  const double r = Round(x, 3);
  if (std::fabs(r) < 1e11) return static_cast<double>(std::llround(r * 1000)) / 1000;
  return NumericValue(DecimalText(r));
}

// A page pointer limits the sums to that page. Null takes the whole period and also rounds the
// priced total after each kind, so the two modes can differ in the last digit.
Result<QuerySummary> fillSummary(db::Database& db, const SummaryChoice& c, const QString* page) {
  const AmountFormats& f = c.formats;
  QuerySummary s;
  auto& rows = s.cells;
  const QStringList labels{"合計碰數", "折數表%", "下注金額", "中獎碰數", "下注總額"};
  for (int r = 0; r < 5; ++r) rows[static_cast<size_t>(r)][1] = labels[r];
  rows[4][3] = QStringLiteral("中獎$");
  rows[4][5] = QStringLiteral("應收付$");
  rows[4][7] = QStringLiteral("漲價差額$");
  rows[4][8] = QStringLiteral("0");

  QString where = QStringLiteral("\"客戶編號\" = ? AND \"期別\" = ? AND \"種類\" = ?");
  QVariantList values{c.code, c.period, gameName(c.game)};
  if (page) {
    where += QStringLiteral(" AND \"頁碼\" = ?");
    values << pageValue(*page);
  }
  auto bets = readSheetBets(db, where, QStringLiteral("\"序號\""), values);
  if (!bets) return bets.error();
  s.bets = std::move(*bets);
  // With no bets the grid holds just its labels and the "0" in the last cell; the rates are not
  // read and highlighted stays false.
  if (s.bets.empty()) return s;

  const bool customer = c.type == QStringLiteral("客戶");
  for (const SheetBet& sb : s.bets) {
    const BetRow& b = sb.bet;
    s.BetStake += orZero(b.stake);
    s.BetWinTotal += orZero(b.win);
    for (int i = 0; i < BetRowKindCount; ++i) {
      // Grid columns 2 .. 11 follow the kinds in the order the screens list them.
      const auto k = static_cast<size_t>(betKindAt(i).rowColumn);
      const auto col = static_cast<size_t>(i) + 2;
      // Each addition starts from the figure as formatted in the cell. A null is skipped, so a
      // kind that no bet carries keeps an empty cell instead of showing 0.
      if (b.comboCounts[k]) rows[0][col] = rounded3(NumericValue(rows[0][col]) + *b.comboCounts[k]);
      if (b.hits[k]) rows[3][col] = FormatNumber(NumericValue(rows[3][col]) + *b.hits[k], f.AmountFormatFine);
    }
  }
  rows[4][2] = FormatNumber(s.BetStake, f.AmountFormatFine);
  rows[4][4] = FormatNumber(s.BetWinTotal, f.AmountFormatFine);
  // The sign follows the viewpoint: with a stake of 100 and a win of 30, a 客戶 shows 70 and any
  // other type -70.
  rows[4][6] = FormatNumber(customer ? s.BetStake - s.BetWinTotal : s.BetWinTotal - s.BetStake, f.AmountFormatFine);

  auto rates = LoadCustomerRates(db, c.code, c.game);
  if (!rates) return rates.error();
  s.rates = *rates;
  const QStringList priceColumns = unitPriceColumns(c.game);
  double priced = 0;
  for (int i = 0; i < BetRowKindCount; ++i) {
    const auto col = static_cast<size_t>(i) + 2;
    // The loop counts in screen order but UnitPrices follows unitPriceColumns, so the price is
    // found by its column name. That name must occur in the list, because the position found is
    // used directly as the index.
    const auto price = priceColumns.indexOf(priceColumn(betKindAt(i), GameColumnSuffix(c.game)));
    rows[1][col] = FormatNumber(rates->UnitPrices[static_cast<size_t>(price)], f.AmountFormatFiner);
    // Priced from the texts as shown: 3 x "0.78" is 2.34, shown 2.3.
    rows[2][col] = FormatNumber(NumericValue(rows[0][col]) * NumericValue(rows[1][col]), f.AmountFormatFine);
    priced += NumericValue(rows[2][col]);
    if (!page) priced = ThroughFormat(priced, f.AmountFormatFine);  // the period sum stays rounded
  }
  rows[4][8] = FormatNumber(s.BetStake - priced, f.AmountFormat);
  s.highlighted = true;
  return s;
}

}  // namespace

Result<CustomerPages> ListCustomerPages(db::Database& db, const QString& code, const QString& type,
                                        const QString& period, GameKind game) {
  auto bets = readSheetBets(db, QStringLiteral("\"客戶編號\" = ? AND \"期別\" = ? AND \"種類\" = ?"),
                            QStringLiteral("\"頁碼\", \"序號\""), {code, period, gameName(game)});
  if (!bets) return bets.error();
  const bool customer = type == QStringLiteral("客戶");
  CustomerPages out;
  for (const SheetBet& sb : *bets) {
    const double S = orZero(sb.bet.stake);
    const double W = orZero(sb.bet.win);
    const double page = orZero(sb.bet.page);
    // Compares the number a label reads as, so page 3 finds the row labelled "03". A bet without a
    // page number counts as page 0.
    auto it =
        std::find_if(out.rows.begin(), out.rows.end(), [&](const PageRow& r) { return NumericValue(r.label) == page; });
    if (it != out.rows.end()) {
      // The balance is taken from the two rounded sums, not summed itself. Stakes of 100 and 50
      // with wins of 0 and 120 read 150 and 120, giving a balance of 30 for a 客戶 and -30 for other
      // types.
      it->stake = rounded3(NumericValue(it->stake) + S);
      it->win = rounded3(NumericValue(it->win) + W);
      const double stake = NumericValue(it->stake), win = NumericValue(it->win);
      it->balance = rounded3(customer ? stake - win : win - stake);
    } else {
      PageRow r;
      r.label = DecimalText(page).trimmed();
      while (r.label.size() < 2) r.label.prepend(QLatin1Char('0'));
      r.stake = DecimalText(S);
      r.win = DecimalText(W);
      r.balance = DecimalText(customer ? S - W : W - S);
      out.ReportPageNumber = r.label;
      out.rows.push_back(r);
    }
  }
  // The signs are read once the sums are final, since a later bet can turn a page's balance.
  for (PageRow& r : out.rows)
    r.negative = {NumericValue(r.stake) < 0, NumericValue(r.win) < 0, NumericValue(r.balance) < 0};
  return out;
}

QString pageNumberOfLabel(const QString& label) {
  // Anything from the first non-digit on is dropped. A label without leading digits gives "0",
  // because the empty text converts to 0.
  int digits = 0;
  while (digits < label.size() && label[digits].isDigit()) ++digits;
  return QString::number(label.left(digits).toLongLong());
}

Result<CustomerRates> LoadCustomerRates(db::Database& db, const QString& code, GameKind game) {
  auto row = customerRow(db, code);
  if (!row) return row.error();
  CustomerRates r;
  const QStringList columns = unitPriceColumns(game);
  for (int i = 0; i < 10; ++i) r.UnitPrices[static_cast<size_t>(i)] = price(*row, columns[i]);
  // Row 0 exists only when the customer was found, hence the check; price makes the same one for
  // itself.
  if (!row->empty()) r.BetCustomerGroup = row->text(0, QStringLiteral("群組"));
  return r;
}

Result<QuerySummary> FillPageSummary(db::Database& db, const SummaryChoice& c, const QString& page) {
  return fillSummary(db, c, &page);
}

Result<QuerySummary> FillCustomerPeriodSummary(db::Database& db, const SummaryChoice& c) {
  return fillSummary(db, c, nullptr);
}

// The row must exist in draws; readDrawOnDate returns an empty draw before it gets here when
// nothing was found.
SheetDraw sheetDrawOf(const Rows& draws, int row) {
  SheetDraw d;
  for (const char* f : {"號碼一", "號碼二", "號碼三", "號碼四", "號碼五", "號碼六"})
    d.drawn << draws.text(row, QString::fromUtf8(f));
  d.special = draws.text(row, QStringLiteral("特別號"));
  return d;
}

Result<SheetDraw> readDrawOnDate(db::Database& db, const QString& game, const QString& date) {
  auto rows =
      readRows(db, QStringLiteral("SELECT * FROM \"開獎號碼\" WHERE \"種類\" = ? AND \"開獎日期\" = ?"), {game, date});
  if (!rows) return rows.error();
  if (rows->empty()) return SheetDraw{};
  return sheetDrawOf(*rows, 0);
}

Result<std::vector<SheetBet>> readAgentPageBets(db::Database& db, const QString& date, const QString& game,
                                                const QString& customer, const QString& page) {
  return readSheetBets(db, QStringLiteral("\"時間\" = ? AND \"種類\" = ? AND \"客戶編號\" = ? AND \"頁碼\" = ?"),
                       QStringLiteral("\"序號\""), {date, game, customer, pageValue(page)});
}

Result<Rows> readAgents(db::Database& db) {
  return readRows(db, QStringLiteral("SELECT * FROM \"客戶資料\" WHERE \"類型\" = '代理' ORDER BY %1")
                          .arg(db.dialect().byCodePoint(QStringLiteral("\"編號\""))));
}

// Gathers the prices of the agent and its customers first, then reads the day's bets once and adds
// each to its page. Customers are tied to the agent by name but the agent's own prices are found
// by code, so both arguments must belong to the same agent.
Result<AgentMargins> ComputeAgentMargins(db::Database& db, const QString& agentCode, const QString& agentName,
                                         const QString& date, const QString& game) {
  const std::optional<GameKind> kind = gameFromName(game);
  auto agent = customerRow(db, agentCode);
  if (!agent) return agent.error();
  const auto agentPrices = marginPrices(*agent, kind);
  auto customers = readRows(db,
                            QStringLiteral("SELECT * FROM \"客戶資料\" WHERE \"歸屬代理\" = ? ORDER BY %1")
                                .arg(db.dialect().byCodePoint(QStringLiteral("\"編號\""))),
                            {agentName});
  if (!customers) return customers.error();
  AgentMargins out;
  double total = 0;
  // A customer's page by the page number as shown: a day's bets fill hundreds of pages.
  std::map<std::pair<QString, double>, size_t> pageAt;
  // Each page's stake and margin as its texts read, the texts made once at the end.
  std::vector<std::pair<double, double>> sums;
  // Each customer's prices by its code (one row a code), for its bets read in one go.
  std::map<QString, std::array<double, KindCount>> pricesOf;
  for (int c = 0; c < customers->count(); ++c) {
    // marginPrices reads row 0, so each customer is wrapped as a result of a single row.
    Rows own;
    own.columns = customers->columns;
    own.values.push_back(customers->values[static_cast<size_t>(c)]);
    pricesOf[customers->text(c, QStringLiteral("編號"))] = marginPrices(own, kind);
  }
  // Only what a margin needs, the day's bet rows being wide; by customer as listed, then page.
  QStringList columns{QStringLiteral("客戶編號"), QStringLiteral("客戶姓名"), QStringLiteral("頁碼"),
                      QStringLiteral("下注金額")};
  // The quantities follow the four leading columns in bet row order, so kind k sits at position 4
  // + k and matches the index of both price arrays.
  for (int k = 0; k < KindCount; ++k) columns << kindColumn(k) + QStringLiteral("碰數");
  for (QString& c : columns) c = db::Dialect::quote(c);
  auto bets = db::ForwardRows::open(
      db,
      QStringLiteral("SELECT %1 FROM \"下注資料\" WHERE \"時間\" = ? AND \"種類\" = ? AND \"客戶編號\" IN "
                     "(SELECT \"編號\" FROM \"客戶資料\" WHERE \"歸屬代理\" = ?) ORDER BY %2, \"頁碼\", \"序號\"")
          .arg(columns.join(QLatin1Char(',')), db.dialect().byCodePoint(QStringLiteral("\"客戶編號\""))),
      {date, game, agentName});
  if (!bets) return bets.error();
  while (bets->next()) {
    const QString customerCode = textIn(*bets, 0);
    const auto& prices = pricesOf[customerCode];
    const double page = orZero(numberIn(*bets, 2));
    const double stake = orZero(numberIn(*bets, 3));
    double m = 0;
    for (size_t k = 0; k < KindCount; ++k)
      m += (prices[k] - agentPrices[k]) * orZero(numberIn(*bets, 4 + static_cast<int>(k)));
    // Each bet is rounded before it is added. A customer price of 0.8, an agent price of 0.78 and
    // a quantity of 3 yield 0.06; a customer price below the agent's gives a negative margin.
    const double bm = Round(m, 3);
    total = Round(total + bm, 3);
    if (auto it = pageAt.find({customerCode, page}); it != pageAt.end()) {
      auto& [pageStake, pageMargin] = sums[it->second];
      pageStake = rounded3Value(stake + pageStake);
      pageMargin = rounded3Value(pageMargin + bm);
    } else {
      out.pages.push_back({customerCode, textIn(*bets, 1), DecimalText(page), {}, {}});
      sums.emplace_back(rounded3Value(stake), rounded3Value(bm));
      // sums and out.pages grow together, so one index serves both.
      pageAt.emplace(std::pair{customerCode, NumericValue(out.pages.back().page)}, out.pages.size() - 1);
    }
  }
  // The loop ends on a failure as well as after the last row, so the failure is asked for before
  // the sums are used.
  if (bets->failure()) return *bets->failure();
  for (size_t i = 0; i < sums.size(); ++i) {
    out.pages[i].stake = DecimalText(sums[i].first);
    out.pages[i].margin = DecimalText(sums[i].second);
  }
  out.total = DecimalText(total);
  return out;
}

Result<AgentPageListing> ListAgentPageBets(db::Database& db, const QString& date, const QString& game,
                                           const QString& customer, const QString& page, const AmountFormats& formats) {
  auto bets = readAgentPageBets(db, date, game, customer, page);
  if (!bets) return bets.error();
  // Unit column → grid column, in the order written; a later one over the same column wins.
  using Entry = std::pair<int, int>;
  // A kind that replaces the text of a filled cell still adds to its own total: with 二星 at 1 unit
  // and 天二 at 2, column 4 shows 2 and the quantities of both are counted.
  const std::vector<Entry> chained{{K二星, 4}, {K三星, 5}, {K四星, 6}, {K特別號, 7},
                                   {K天二, 4}, {K天三, 5}, {K台號, 7}, {K台三, 7}};
  const std::vector<Entry> column{{K二星, 4}, {K三星, 5}, {K四星, 6}, {K特別號, 7}, {K全車, 4}, {K天二, 4}, {K天三, 5}};
  AgentPageListing out;
  for (const SheetBet& sb : *bets) {
    const BetRow& b = sb.bet;
    std::array<QString, SheetColumns> row;
    row[1] = b.code.right(5);
    row[2] = b.kind;
    row[3] = b.text;
    if (b.mutual.value_or(false)) row[3] += QStringLiteral("互碰");
    std::vector<Entry> entries;
    if (isChained(b.kind))
      entries = chained;
    else if (isColumn(b.kind))
      entries = column;
    else if (b.kind == QStringLiteral("台號"))
      entries = {{K台號, 7}};
    else if (b.kind == QStringLiteral("特尾"))
      entries = {{K台三, 7}};
    for (const auto& [kind, col] : entries) {
      const auto k = static_cast<size_t>(kind);
      // Null or zero units skip both the cell and the total, so a zero does not overwrite what an
      // earlier kind wrote to the same column.
      if (!nonZero(b.units[k])) continue;
      row[static_cast<size_t>(col)] = DecimalText(*b.units[k]);
      out.comboTotals[k] += Round(orZero(b.comboCounts[k]), 3);
    }
    if (b.kind == QStringLiteral("反轉")) {
      engine::writeReverseCell(row[7], b.units[K反轉], b.comboCounts[K反轉], b.hits[K反轉]);
      if (nonZero(b.units[K反轉])) out.comboTotals[K反轉] += Round(orZero(b.comboCounts[K反轉]), 3);
    }
    if (!b.carRise.isEmpty()) row[3] += QLatin1Char('(') + b.carRise + QStringLiteral(" )");
    out.BetWinTotal += orZero(b.win);
    // A null stake or win leaves its cell empty, while BetWinTotal counts a null win as 0.
    if (b.stake) row[8] = FormatNumber(*b.stake, formats.AmountFormat);
    if (b.win) row[9] = FormatNumber(*b.win, formats.AmountFormat);
    out.rows.push_back(row);
  }
  return out;
}

}  // namespace tovak::prizecheck
