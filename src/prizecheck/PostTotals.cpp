#include "prizecheck/PostTotals.h"

#include <algorithm>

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
              : side == QStringLiteral("上組")                                  ? &upper
                                                                              : nullptr;
    if (!s) return;
    s->stake = ThroughFormat(s->stake + stake, fmt);
    s->win = ThroughFormat(s->win + win, fmt);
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
  if (auto r = db::execute(db,
                           QStringLiteral("UPDATE \"應收應付\" SET \"下單量\" = ?, \"下_下注金額\" = ?, "
                                          "\"下_中獎金額\" = ?, \"下_應收應付\" = ?, \"上單量\" = ?, "
                                          "\"上_下注金額\" = ?, \"上_中獎金額\" = ?, \"上_應收應付\" = ?, "
                                          "\"應收應付\" = ? WHERE \"序號\" = ?"),
                           {lower.rows, lower.stake, lower.win, ThroughFormat(lower.stake - lower.win, fmt),
                            upper.rows, upper.stake, upper.win, ThroughFormat(upper.win - upper.stake, fmt),
                            ThroughFormat(net, fmt), row});
      !r)
    return databaseFailure(r.error().message);
  return std::nullopt;
}

// a before b in code-point order (UTF-16 units compare so, but for surrogates against the
// units above them).
bool codePointLess(const QString& a, const QString& b) {
  const auto fix = [](char16_t c) -> char16_t {
    if (c >= 0xD800) return c >= 0xE000 ? static_cast<char16_t>(c - 0x800) : static_cast<char16_t>(c + 0x2000);
    return c;
  };
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x != y) return fix(x) < fix(y);
  }
  return a.size() < b.size();
}

}  // namespace

Stop PostPeriodTotals(db::Database& db, GameKind game, const QString& period, const AmountFormats& formats) {
  const QString g = gameName(game);
  QVariant row;
  if (auto stop = periodRow(db, g, period, row)) return stop;

  auto bets = db::exec(db,
                       QStringLiteral("SELECT \"上下組\", \"下注金額\", \"中獎金額\" FROM \"下注資料\" "
                                      "WHERE \"期別\" = ? AND \"種類\" = ? ORDER BY %1, \"序號\"")
                           .arg(codeOrder(db, QStringLiteral("編號"))),
                       {period, g});
  if (!bets) return databaseFailure(bets.error().message);
  Sides sides;
  while (bets->next())
    sides.add(bets->value(0).toString(), bets->value(1).toDouble(), bets->value(2).toDouble(), formats.AmountFormat);
  return writeTotals(db, row, sides, formats.AmountFormat);
}

Stop PostPeriodTotals(db::Database& db, GameKind game, const QString& period, const AmountFormats& formats,
                      const std::vector<BetRow>& bets) {
  QVariant row;
  if (auto stop = periodRow(db, gameName(game), period, row)) return stop;
  // The order the rows are read in, where it decides how each running total rounds: a
  // missing 編號 sorts first on SQLite and last on the server.
  const bool nullsFirst = db.isEmbedded();
  std::vector<const BetRow*> order;
  order.reserve(bets.size());
  for (const BetRow& b : bets) order.push_back(&b);
  std::sort(order.begin(), order.end(), [nullsFirst](const BetRow* a, const BetRow* b) {
    if (a->code.isNull() != b->code.isNull()) return a->code.isNull() == nullsFirst;
    if (a->code != b->code) return codePointLess(a->code, b->code);
    return a->serial < b->serial;
  });
  Sides sides;
  for (const BetRow* b : order) sides.add(b->side, orZero(b->stake), orZero(b->win), formats.AmountFormat);
  return writeTotals(db, row, sides, formats.AmountFormat);
}

}  // namespace tovak::prizecheck
