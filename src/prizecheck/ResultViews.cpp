/*
 * Builds the tables, texts and colours that show a draw's results. The per-customer results come
 * either from SQL sums in readCustomerResults or, with the same columns, from bets in hand in
 * customerResults; FillCustomerResultsByPage instead adds bet by bet into formatted texts.
 * readSummary names its sums after kSumFields and FillSummaryTotals finds them again by that list,
 * so a change to the list reaches both. Apart from constant column lists, nothing is kept between
 * calls.
 */
#include "prizecheck/ResultViews.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "core/BetKinds.h"
#include "core/Numbers.h"
#include "db/Dialect.h"

namespace tovak::prizecheck {
namespace {

// A column of each kind: in the stored order, or in the order the screens list the kinds.
QStringList kindColumns(const char* ending, bool storedOrder, int count = BetRowKindCount) {
  QStringList out;
  for (int i = 0; i < count; ++i)
    out << QString::fromUtf8((storedOrder ? betKindAtRowColumn(i) : betKindAt(i)).unitColumn) +
               QString::fromUtf8(ending);
  return out;
}

// 碰數 and 中獎 of the ten kinds, then 降碰 of the three star kinds.
const QStringList kSumFields = kindColumns("碰數", false) + kindColumns("中獎", false) + kindColumns("降碰", false, 3);

// Adds the quotes and escapes nothing, so the name must not hold a double quote; here the names
// come from kindColumns.
QString q(const QString& name) { return QStringLiteral("\"%1\"").arg(name); }

bool lowerSide(const QString& side) { return side == QStringLiteral("客戶") || side == QStringLiteral("代理"); }

}  // namespace

QString groupedAmount(double value, bool wholeOnly) { return GroupedText(value, wholeOnly ? 0 : 2); }

CellColours periodCellColours(int gridColumn, const QString& text) {
  CellColours c;
  // Columns 5 to 8 and 9 to 12 are two tinted blocks. The last column of each block, and column
  // 13, which has no tint, turn red when negative.
  if (gridColumn >= 5 && gridColumn <= 8) c.back = kLightCyan;
  if (gridColumn >= 9 && gridColumn <= 12) c.back = kLightYellow;
  if ((gridColumn == 8 || gridColumn == 12 || gridColumn == 13) && NumericValue(text) < 0) c.fore = kRed;
  return c;
}

Result<Rows> readCustomerResults(db::Database& db, GameKind game, const QString& period) {
  QStringList sums;
  // Each sum keeps the name of its column, so a row is read by the same field names as a bet.
  for (const QString& k : kindColumns("碰數", true)) sums << QStringLiteral("SUM(%1) AS %1").arg(q(k));
  return readRows(
      db,
      QStringLiteral("SELECT \"客戶編號\", \"客戶姓名\", \"頁碼\", SUM(\"下注金額\") AS \"下注總金額\", %1, "
                     "SUM(\"下注金額\") - SUM(\"中獎金額\") AS \"應收應付\", \"上下組\" FROM \"下注資料\" "
                     "WHERE \"期別\" = ? AND \"種類\" = ? "
                     "GROUP BY \"客戶編號\", \"客戶姓名\", \"頁碼\", \"上下組\" ORDER BY %2, \"頁碼\"")
          .arg(sums.join(QStringLiteral(", ")), db.dialect().byCodePoint(QStringLiteral("\"客戶編號\""))),
      {period, gameName(game)});
}

namespace {

// A group's key in the results' order: the code by code point, the page by number.
struct ResultKey {
  // Held as code points because QString compares UTF-16 units: U+20000 is stored as D840 DC00 and
  // would sort before U+F900.
  QList<uint> code;
  // An empty page sorts before every number.
  Num page;
  // These keep groups apart that share a code and a page, as the GROUP BY of readCustomerResults
  // does.
  QString name, side;
  bool operator<(const ResultKey& o) const {
    return std::tie(code, page, name, side) < std::tie(o.code, o.page, o.name, o.side);
  }
};

// SUM: empty while every value added is.
void addTo(Num& sum, const Num& v) {
  // Empty and 5 give 5, while a group with only empty values stays empty instead of turning into
  // 0.
  if (v) sum = sum.value_or(0) + *v;
}

// The null still carries the type double, like the filled cells of its column.
QVariant sumValue(const Num& n) { return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::Double)); }

}  // namespace

Rows customerResults(const std::vector<BetRow>& bets) {
  struct Sums {
    const BetRow* first = nullptr;
    Num stake, win;
    std::array<Num, KindCount> combos{};
  };
  // The map keeps the groups sorted by key, so the rows come out in order without a sort
  // afterwards.
  std::map<ResultKey, Sums> groups;
  for (const BetRow& b : bets) {
    // A key already present keeps its Sums and its first bet; the new one counts only for a new
    // group.
    auto [at, added] =
        groups.try_emplace(ResultKey{b.customerCode.toUcs4(), b.page, b.customerName, b.side}, Sums{&b, {}, {}, {}});
    Sums& s = at->second;
    addTo(s.stake, b.stake);
    addTo(s.win, b.win);
    for (size_t k = 0; k < s.combos.size(); ++k) addTo(s.combos[k], b.comboCounts[k]);
  }
  Rows out;
  // The names must stand in the order in which the row below is filled. The kinds are in stored
  // order because combos follows comboCounts by index.
  out.columns << QStringLiteral("客戶編號") << QStringLiteral("客戶姓名") << QStringLiteral("頁碼")
              << QStringLiteral("下注總金額") << kindColumns("碰數", true) << QStringLiteral("應收應付")
              << QStringLiteral("上下組");
  out.values.reserve(groups.size());
  for (const auto& [key, s] : groups) {
    const BetRow& b = *s.first;
    QVariantList row{b.customerCode, b.customerName,
                     b.page ? QVariant(static_cast<qlonglong>(*b.page)) : QVariant(QMetaType(QMetaType::LongLong)),
                     sumValue(s.stake)};
    for (const Num& c : s.combos) row << sumValue(c);
    // As in SQL, the difference is empty when either sum is: 100 and 30 give 70, 100 and an empty
    // win give nothing.
    row << sumValue(s.stake && s.win ? Num(*s.stake - *s.win) : Num()) << b.side;
    out.values.push_back(std::move(row));
  }
  return out;
}

Result<std::vector<QStringList>> FillCustomerResultsByPage(db::Database& db, GameKind game, const QString& period,
                                                           const QString& amountFormat) {
  static const QStringList kWinAmounts = kindColumns("金額", false);
  std::vector<QStringList> rows;
  if (period.isEmpty()) return rows;
  auto customers = readRows(db, QStringLiteral("SELECT \"編號\", \"姓名\" FROM \"客戶資料\" ORDER BY %1")
                                    .arg(db.dialect().byCodePoint(QStringLiteral("\"編號\""))));
  if (!customers) return customers.error();
  const auto amount = [&](double v) { return FormatNumber(v, amountFormat); };
  // The rows follow the customer list, so bets whose 客戶編號 is not in 客戶資料 do not appear.
  for (int c = 0; c < customers->count(); ++c) {
    const QString code = customers->text(c, QStringLiteral("編號"));
    auto bets = readRows(db,
                         QStringLiteral("SELECT * FROM \"下注資料\" WHERE \"客戶編號\" = ? AND \"期別\" = ? "
                                        "AND \"種類\" = ? ORDER BY \"頁碼\", \"序號\""),
                         {code, period, gameName(game)});
    if (!bets) return bets.error();
    for (int b = 0; b < bets->count(); ++b) {
      const double stake = bets->at(b, QStringLiteral("下注金額")).toDouble();
      const double won = bets->at(b, QStringLiteral("中獎金額")).toDouble();
      const bool upper = bets->text(b, QStringLiteral("上下組")) == QStringLiteral("上組");
      // The sign turns with the side: a stake of 100 that won 30 is 70 for the lower side and -70
      // for 上組.
      const double winLoss = upper ? won - stake : stake - won;
      const QString page = bets->text(b, QStringLiteral("頁碼")).trimmed();
      auto row = std::find_if(rows.begin(), rows.end(), [&](const QStringList& r) {
        // Pages are compared as numbers because the stored text is padded: a bet on page "1" must
        // find the row showing "01".
        return r[0] == code && NumericValue(r[2]) == NumericValue(page);
      });
      if (row == rows.end()) {
        // Cells 0 to 3 are code, name, page and stake, 4 to 13 the win amounts of the ten kinds,
        // 14 the win or loss and 15 the side. The fixed indexes further down rely on this.
        QStringList r{code, customers->text(c, QStringLiteral("姓名")), page.rightJustified(2, QLatin1Char('0')),
                      amount(stake)};
        for (const QString& f : kWinAmounts) {
          const QVariant v = bets->at(b, f);
          // A missing amount stays blank only while the row holds a single bet; the next bet
          // rewrites all ten cells through amountFormat.
          r << (v.isNull() ? QString() : DecimalText(v.toDouble()));
        }
        r << amount(winLoss) << bets->text(b, QStringLiteral("上下組"));
        rows.push_back(r);
        continue;
      }
      QStringList& r = *row;
      // The running total lives in the cell's text, so each addition starts from the formatted
      // value, and amountFormat must give text that NumericValue can read. With a whole-number
      // format, 10.4 shows as 10, and adding 10.4 again gives 20, not 21.
      r[3] = amount(NumericValue(r[3]) + stake);
      for (int k = 0; k < BetRowKindCount; ++k)
        r[4 + k] = amount(NumericValue(r[4 + k]) + bets->at(b, kWinAmounts[k]).toDouble());
      r[14] = amount(NumericValue(r[14]) + winLoss);
    }
  }
  return rows;
}

BgrColour resultRowBack(const QString& side) { return side == QStringLiteral("客戶") ? kLightCyan : kLightRed; }

const QStringList& summarySumFields() { return kSumFields; }

Result<Rows> readSummary(db::Database& db, GameKind game, const QString& period) {
  QStringList sums;
  // PostgreSQL rounds to places only on numeric values; the sums are double precision.
  const QString round = db.isEmbedded()
                            ? QStringLiteral("ROUND(SUM(%1), 3) AS %1")
                            : QStringLiteral("CAST(ROUND(CAST(SUM(%1) AS NUMERIC), 3) AS DOUBLE PRECISION) AS %1");
  for (const QString& f : kSumFields) sums << round.arg(q(f));
  return readRows(db,
                  QStringLiteral("SELECT \"客戶編號\", \"客戶姓名\", \"上下組\", \"頁碼\", %1 FROM \"下注資料\" "
                                 "WHERE \"期別\" = ? AND \"種類\" = ? "
                                 "GROUP BY \"客戶編號\", \"客戶姓名\", \"上下組\", \"頁碼\" ORDER BY %2, \"頁碼\"")
                      .arg(sums.join(QStringLiteral(", ")), db.dialect().byCodePoint(QStringLiteral("\"客戶編號\""))),
                  {period, gameName(game)});
}

std::array<TotalsRow, 4> FillSummaryTotals(const Rows& summary) {
  std::array<TotalsRow, 4> t{};
  const std::array<const char*, 4> titles{"總合計", "上組總合計", "客戶降倍碰數", "上組降倍碰數"};
  for (size_t i = 0; i < 4; ++i) {
    t[i][1] = QString::fromUtf8(titles[i]);
    // The first two rows have twenty sums in cells 2 to 21, the other two have three in cells 2 to
    // 4. Their remaining cells stay empty rather than showing 0.
    const int last = i < 2 ? 21 : 4;
    for (int c = 2; c <= last; ++c) t[i][static_cast<size_t>(c)] = QStringLiteral("0");
  }
  auto add = [](QString& cell, const QVariant& v) {
    if (v.isNull() || !v.isValid()) return;  // an empty sum adds nothing
    // Rounding after each addition keeps binary remainders out of the text, such as 0.1 + 0.2
    // giving 0.30000000000000004.
    cell = DecimalText(Round(NumericValue(cell) + v.toDouble(), 3));
  };
  for (int r = 0; r < summary.count(); ++r) {
    // Rows 0 and 2 take 客戶 and 代理, rows 1 and 3 take every other side, an empty one included.
    const size_t base = lowerSide(summary.text(r, QStringLiteral("上下組"))) ? 0 : 1;
    for (int f = 0; f < 2 * BetRowKindCount; ++f)
      add(t[base][static_cast<size_t>(f) + 2], summary.at(r, kSumFields[f]));
    // The three 降碰 sums stand behind the twenty others in kSumFields, at places 20 to 22.
    for (int f = 0; f < 3; ++f)
      add(t[base + 2][static_cast<size_t>(f) + 2], summary.at(r, kSumFields[2 * BetRowKindCount + f]));
  }
  return t;
}

SummaryRowColours summaryRowColours(const QString& side, int row) {
  // Rows of 客戶 and of the upper side alternate between two shades; 代理 rows look the same on odd
  // and even rows.
  const bool odd = row % 2 == 1;
  if (side == QStringLiteral("客戶"))
    return odd ? SummaryRowColours{kLavender, kLightYellow, kLightCyan} : SummaryRowColours{kLavender, kYellow, kTeal};
  if (side == QStringLiteral("代理")) return {kLavender, kLightYellow, kLightCyan};
  return odd ? SummaryRowColours{kLavender, kLightRed, kLightGreen} : SummaryRowColours{kLavender, kRose, kPaleGreen};
}

}  // namespace tovak::prizecheck
