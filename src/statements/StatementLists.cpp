/*
 * Supplies the lists behind the statements: recent draws, parties with bets in a draw or range of
 * draws, and the details of one draw. Both LoadStatementCustomers overloads only build a condition
 * on 期別 and hand it with its values to partiesWithBets, which checks the filters, adds game and
 * party conditions and runs the joined query. Values are bound by position, so each condition and
 * its value must be appended together.
 */
#include "statements/StatementLists.h"

#include "db/Dialect.h"
#include "db/Query.h"
#include "statements/LedgerStatement.h"
#include "statements/TypedFilters.h"

namespace tovak::statements {

Result<std::vector<QString>> LoadStatementDraws(db::Database& db, GameKind game, int count) {
  // Newest draws come first, by text order of 期別, and count cuts the list from that end. A 期別
  // stored twice for the game is listed twice.
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"期別\" FROM \"開獎號碼\" WHERE \"種類\" = ? ORDER BY ") +
                        db.dialect().byCodePoint(QStringLiteral("\"期別\"")) + QStringLiteral(" DESC, \"序號\" DESC") +
                        db.dialect().limit(count),
                    {gameName(game)});
  if (!q) return q.error();
  std::vector<QString> out;
  while (q->next()) out.push_back(q->value(0).toString());
  return out;
}

namespace {
// The parties with bets that `periodWhere` (bound to `periodValues`) keeps.
Result<std::vector<StatementListRow>> partiesWithBets(db::Database& db, GameKind game, const QString& periodWhere,
                                                      const QVariantList& periodValues, const QString& group,
                                                      const std::optional<QString>& onlyCode) {
  // The group is checked even when onlyCode is given and the group is not used in the query.
  if (auto s = checkGroupFilter(group); !s) return s.error();
  for (const QVariant& period : periodValues)
    if (auto s = checkPeriodFilter(period.toString()); !s) return s.error();
  QString where = QStringLiteral(" WHERE ") + periodWhere + QStringLiteral(" AND b.\"種類\" = ?");
  // The period placeholders stand first in the condition, so their values lead, followed by the
  // game and then the code or group.
  QVariantList values = periodValues;
  values << gameName(game);
  // A given code replaces the group filter altogether; otherwise 全部 means no group condition.
  if (onlyCode) {
    where += QStringLiteral(" AND b.\"客戶編號\" = ?");
    values << *onlyCode;
  } else if (group != QStringLiteral("全部")) {
    where += QStringLiteral(" AND ") + db.dialect().containsValue(QStringLiteral("c.\"群組\""));
    values << group;
  }
  // The join drops parties without matching bets and bets whose code has no party. Grouping
  // includes 序號, so two parties sharing a code stay separate rows. MAX gives the highest page
  // among the kept bets: pages 1, 2 and 5 give 5, across all draws of a range.
  auto q = db::exec(
      db,
      QStringLiteral("SELECT c.\"編號\", c.\"姓名\", c.\"群組\", c.\"類型\", MAX(b.\"頁碼\") "
                     "FROM \"下注資料\" b JOIN \"客戶資料\" c ON b.\"客戶編號\" = c.\"編號\"") +
          where + QStringLiteral(" GROUP BY c.\"序號\", c.\"編號\", c.\"姓名\", c.\"群組\", c.\"類型\" ORDER BY ") +
          db.dialect().byCodePoint(QStringLiteral("c.\"編號\"")) + QStringLiteral(", c.\"序號\""),
      values);
  if (!q) return q.error();
  std::vector<StatementListRow> out;
  while (q->next())
    out.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                   q->value(4).toInt()});
  return out;
}
}  // namespace

Result<std::vector<StatementListRow>> LoadStatementCustomers(db::Database& db, GameKind game, const QString& period,
                                                             const QString& group,
                                                             const std::optional<QString>& onlyCode) {
  return partiesWithBets(db, game, QStringLiteral("b.\"期別\" = ?"), {period}, group, onlyCode);
}

Result<std::vector<StatementListRow>> LoadStatementCustomers(db::Database& db, GameKind game, const QString& first,
                                                             const QString& last, const QString& group,
                                                             const std::optional<QString>& onlyCode) {
  // Both bounds are included and compared as text by code point, where "99" lies after "100"; the
  // range follows number order only for texts of equal length. A first bound above the last
  // selects nothing.
  const QString period = db.dialect().byCodePoint(QStringLiteral("b.\"期別\""));
  return partiesWithBets(db, game, period + QStringLiteral(" >= ? AND ") + period + QStringLiteral(" <= ?"),
                         {first, last}, group, onlyCode);
}

Result<std::optional<StatementDraw>> LoadStatementDraw(db::Database& db, GameKind game, const QString& period) {
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"期別\", \"開獎日期\", \"星期\", \"號碼一\", \"號碼二\", "
                                   "\"號碼三\", \"號碼四\", \"號碼五\", \"號碼六\", \"特別號\" FROM "
                                   "\"開獎號碼\" WHERE \"種類\" = ? AND \"期別\" = ? ORDER BY \"序號\""),
                    {gameName(game), period});
  if (!q) return q.error();
  // Should the draw be stored more than once, the row with the lowest 序號 is used; none gives an
  // empty optional.
  if (!q->next()) return std::optional<StatementDraw>{};
  StatementDraw d;
  d.period = q->value(0).toString();
  d.drawDate = q->value(1);
  d.weekday = q->value(2);
  // Columns 3 to 8 are the six numbers and column 9 is 特別號, which therefore ends up at index 6.
  for (int i = 0; i < 7; ++i) d.numbers[static_cast<size_t>(i)] = q->value(3 + i);
  return std::optional<StatementDraw>{d};
}

bool AnyStatementCustomers(db::Database& db) {
  auto count = db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\""));
  // A failed count also gives false, so callers cannot tell an error from an empty table.
  return count && count->toInt() > 0;
}

}  // namespace tovak::statements
