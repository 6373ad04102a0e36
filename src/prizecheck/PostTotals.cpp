#include "prizecheck/PostTotals.h"

#include <algorithm>

#include <QSqlError>
#include <QSqlQuery>

#include "core/CodePointOrder.h"
#include "core/Numbers.h"
#include "db/Query.h"

namespace tovak::prizecheck {
namespace {

struct Side {
  qint64 rows = 0;
  double stake = 0;
  double win = 0;
};
struct Sides {
  Side lower, upper;
  // Adds one bet; a row of no known side counts nowhere.
  void add(const QString& side, double stake, double win, const QString& fmt) {
    Side* s = side == QStringLiteral("客戶") || side == QStringLiteral("代理") ? &lower
              : side == QStringLiteral("上組")                                 ? &upper
                                                                               : nullptr;
    if (!s) return;
    // A total is already what the format gives back, so nothing added leaves it as it is; most
    // bets win nothing.
    if (stake != 0) s->stake = ThroughFormat(s->stake + stake, fmt);
    if (win != 0) s->win = ThroughFormat(s->win + win, fmt);
    ++s->rows;
  }
};

// The 序號 of the draw's 應收應付 row.
Stop periodRow(db::Database& db, const QString& game, const QString& period, QVariant& row) {
  auto found = db::scalar(db, QStringLiteral("SELECT \"序號\" FROM \"應收應付\" WHERE \"種類\" = ? AND \"期別\" = ?"),
                          {game, period});
  if (!found) return databaseFailure(found.error().message);
  if (!found->isValid())
    return RunFailure{QStringLiteral("找不到期別 %1 的應收應付資料,對獎未完成").arg(period), QStringLiteral("錯誤"),
                      MessageIcon::Stop};
  row = *found;
  return std::nullopt;
}

Stop writeTotals(db::Database& db, const QVariant& row, const Sides& s, const QString& fmt) {
  const Side& lower = s.lower;
  const Side& upper = s.upper;
  const double net = ((lower.stake - lower.win) - upper.stake) + upper.win;
  if (auto r = db::execute(
          db,
          QStringLiteral("UPDATE \"應收應付\" SET \"下單量\" = ?, \"下_下注金額\" = ?, "
                         "\"下_中獎金額\" = ?, \"下_應收應付\" = ?, \"上單量\" = ?, "
                         "\"上_下注金額\" = ?, \"上_中獎金額\" = ?, \"上_應收應付\" = ?, "
                         "\"應收應付\" = ? WHERE \"序號\" = ?"),
          {lower.rows, lower.stake, lower.win, ThroughFormat(lower.stake - lower.win, fmt), upper.rows, upper.stake,
           upper.win, ThroughFormat(upper.win - upper.stake, fmt), ThroughFormat(net, fmt), row});
      !r)
    return databaseFailure(r.error().message);
  return std::nullopt;
}

// What the totals add of one bet.
struct PostingRow {
  qint64 serial = 0;  // 序號
  QString code;       // 編號; null when missing
  QString side;
  double stake = 0, win = 0;
};

// The rows added in posting order, where it decides how each running total rounds: 編號 in
// code-point order, a missing one first on SQLite and last on the server (where each puts
// NULL), then 序號.
Sides addedInPostingOrder(const db::Database& db, const std::vector<PostingRow>& rows, const QString& fmt) {
  const bool nullsFirst = db.isEmbedded();
  // The rows stay where they are; only their places are sorted.
  std::vector<const PostingRow*> order;
  order.reserve(rows.size());
  for (const PostingRow& r : rows) order.push_back(&r);
  std::sort(order.begin(), order.end(), [nullsFirst](const PostingRow* a, const PostingRow* b) {
    if (a->code.isNull() != b->code.isNull()) return a->code.isNull() == nullsFirst;
    if (const int c = compareByCodePoint(a->code, b->code); c != 0) return c < 0;
    return a->serial < b->serial;
  });
  Sides sides;
  for (const PostingRow* r : order) sides.add(r->side, r->stake, r->win, fmt);
  return sides;
}

}  // namespace

Stop PostPeriodTotals(db::Database& db, GameKind game, const QString& period, const AmountFormats& formats) {
  const QString g = gameName(game);
  QVariant row;
  if (auto stop = periodRow(db, g, period, row)) return stop;
  auto read = db::execForwardOnly(db,
                                  QStringLiteral("SELECT \"序號\", \"編號\", \"上下組\", \"下注金額\", \"中獎金額\" "
                                                 "FROM \"下注資料\" WHERE \"期別\" = ? AND \"種類\" = ?"),
                                  {period, g});
  if (!read) return databaseFailure(read.error().message);
  QSqlQuery& q = *read;
  std::vector<PostingRow> rows;
  while (q.next())
    rows.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                    q.value(4).toDouble()});
  if (q.lastError().isValid()) return databaseFailure(q.lastError().text());
  return writeTotals(db, row, addedInPostingOrder(db, rows, formats.AmountFormat), formats.AmountFormat);
}

Stop PostPeriodTotals(db::Database& db, GameKind game, const QString& period, const AmountFormats& formats,
                      const std::vector<BetRow>& bets) {
  QVariant row;
  if (auto stop = periodRow(db, gameName(game), period, row)) return stop;
  std::vector<PostingRow> rows;
  rows.reserve(bets.size());
  for (const BetRow& b : bets) rows.push_back({b.serial, b.code, b.side, orZero(b.stake), orZero(b.win)});
  return writeTotals(db, row, addedInPostingOrder(db, rows, formats.AmountFormat), formats.AmountFormat);
}

}  // namespace tovak::prizecheck
