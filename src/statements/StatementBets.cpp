/*
 * Reads the bets of one page into working copies and prepares their reductions for display.
 * LoadStatementBets builds its column list and then reads the result by position, so the list and
 * the reading loops must keep the same order. settleReductions changes a loaded bet in place,
 * using showsReductions to pass over kinds without reductions.
 */
#include "statements/StatementBets.h"

#include "db/Dialect.h"
#include "db/Query.h"

namespace tovak::statements {
namespace {

// The order must match kindcol, whose values index the arrays filled from these columns. The
// column 台三 stands at position 8, which kindcol calls 特尾.
const QStringList& unitColumns() {
  static const QStringList c{"二星", "三星", "四星", "全車", "特別號", "天二", "天三", "台號", "台三", "反轉"};
  return c;
}

Amount amount(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  return v.toDouble();
}

}  // namespace

Result<std::vector<StatementBet>> LoadStatementBets(db::Database& db, const QString& customerCode, const QString& page,
                                                    const QString& period, GameKind game) {
  bool isNumber = false;
  const double pageNumber = page.trimmed().toDouble(&isNumber);
  if (!isNumber) return std::vector<StatementBet>{};
  // Positions 0 to 8 are the single fields, 9 to 48 the four groups of ten kinds, and 49 to 51 the
  // reductions. A column added in front shifts all later reads.
  QStringList cols{"編號", "連碰柱碰", "資料", "車漲", "碰漲備註", "備註", "互碰", "下注金額", "中獎金額"};
  for (const QString& u : unitColumns()) cols << u;
  for (const QString& u : unitColumns()) cols << u + QStringLiteral("碰數");
  for (const QString& u : unitColumns()) cols << u + QStringLiteral("中獎");
  for (const QString& u : unitColumns()) cols << u + QStringLiteral("金額");
  cols << "二星降碰"
       << "三星降碰"
       << "四星降碰";
  QStringList quoted;
  for (const QString& c : cols) quoted << db::Dialect::quote(c);
  auto q = db::exec(db,
                    QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM \"下注資料\" WHERE \"客戶編號\" = ? AND \"頁碼\" = ? AND "
                                       "\"期別\" = ? AND \"種類\" = ? ORDER BY ") +
                        db.dialect().byCodePoint(QStringLiteral("\"編號\"")) + QStringLiteral(", \"序號\""),
                    {customerCode, pageNumber, period, gameName(game)});
  if (!q) return q.error();
  std::vector<StatementBet> out;
  while (q->next()) {
    StatementBet b;
    b.serial = q->value(0).toString();
    if (!q->value(1).isNull()) b.kind = q->value(1).toString();
    b.text = q->value(2).toString();
    b.carRise = q->value(3).toString();
    b.riseNote = q->value(4).toString();
    b.remark = q->value(5).toString();
    b.mutual = q->value(6).toBool();
    b.stake = amount(q->value(7));
    b.win = amount(q->value(8));
    int at = 9;
    // The groups are listed in the order their columns were appended: units, 碰數, 中獎, 金額.
    for (auto* group : {&b.units, &b.combinations, &b.hits, &b.winAmounts})
      for (auto& v : *group) v = amount(q->value(at++));
    for (auto& v : b.reduced) v = amount(q->value(at++));
    out.push_back(std::move(b));
  }
  return out;
}

bool showsReductions(const std::optional<QString>& kind) {
  if (!kind) return false;
  static const QStringList kinds{"連碰", "天連碰", "特號", "連柱碰", "柱碰", "全車", "天柱碰"};
  return kinds.contains(*kind);
}

void settleReductions(StatementBet& bet) {
  if (!showsReductions(bet.kind)) return;
  for (size_t k = 0; k < 3; ++k) {
    // Null counts as 0 in both tests. With units 2, no hits and a stored reduction of 1.5, the
    // reduction becomes 0; with units 0 it is left as stored.
    const bool bet_ = bet.units[k].value_or(0) != 0;
    if (bet_ && bet.hits[k].value_or(0) == 0) bet.reduced[k] = 0.0;
  }
}

}  // namespace tovak::statements
