#include "prizecheck/PostTotals.h"

#include "core/Numbers.h"
#include "db/Query.h"

namespace tovak::prizecheck {

Stop PostPeriodTotals(db::Database& db, GameKind game, const QString& period, const AmountFormats& formats) {
  const QString g = gameName(game);
  auto row = db::scalar(db, QStringLiteral("SELECT \"序號\" FROM \"應收應付\" WHERE \"種類\" = ? AND \"期別\" = ?"),
                        {g, period});
  if (!row) return databaseFailure(row.error().message);
  if (!row->isValid())
    return RunFailure{QStringLiteral("找不到期別 %1 的應收應付資料,對獎未完成").arg(period), QStringLiteral("錯誤"),
                      MessageIcon::Stop};

  auto bets = db::exec(db,
                       QStringLiteral("SELECT \"上下組\", \"下注金額\", \"中獎金額\" FROM \"下注資料\" "
                                      "WHERE \"期別\" = ? AND \"種類\" = ? ORDER BY %1, \"序號\"")
                           .arg(codeOrder(db, QStringLiteral("編號"))),
                       {period, g});
  if (!bets) return databaseFailure(bets.error().message);
  struct Side {
    qint64 rows = 0;
    double stake = 0;
    double win = 0;
  };
  Side lower, upper;
  const QString& fmt = formats.AmountFormat;
  while (bets->next()) {
    const QString side = bets->value(0).toString();
    Side* s = side == QStringLiteral("客戶") || side == QStringLiteral("代理") ? &lower
              : side == QStringLiteral("上組")                                  ? &upper
                                                                              : nullptr;
    if (!s) continue;
    s->stake = ThroughFormat(s->stake + bets->value(1).toDouble(), fmt);
    s->win = ThroughFormat(s->win + bets->value(2).toDouble(), fmt);
    ++s->rows;
  }
  const double net = ((lower.stake - lower.win) - upper.stake) + upper.win;
  if (auto s = db::execute(db,
                           QStringLiteral("UPDATE \"應收應付\" SET \"下單量\" = ?, \"下_下注金額\" = ?, "
                                          "\"下_中獎金額\" = ?, \"下_應收應付\" = ?, \"上單量\" = ?, "
                                          "\"上_下注金額\" = ?, \"上_中獎金額\" = ?, \"上_應收應付\" = ?, "
                                          "\"應收應付\" = ? WHERE \"序號\" = ?"),
                           {lower.rows, lower.stake, lower.win, ThroughFormat(lower.stake - lower.win, fmt),
                            upper.rows, upper.stake, upper.win, ThroughFormat(upper.win - upper.stake, fmt),
                            ThroughFormat(net, fmt), *row});
      !s)
    return databaseFailure(s.error().message);
  return std::nullopt;
}

}  // namespace tovak::prizecheck
