/*
 * Finds the balance brought forward from 收付累計 by trying queries in turn and stopping at the first
 * row found. Both public functions ask drawsOwnOpening for the draw's own row and go on to the
 * draw date only when that row does not exist. The statement look-up returns formatted text and
 * has one fallback; the summary look-up returns a number and has two. A failed query is passed up
 * at once, never taken for a missing row.
 */
#include "statements/PreviousBalance.h"

#include <optional>

#include "core/Numbers.h"
#include "db/Dialect.h"
#include "db/Query.h"

namespace tovak::statements {
namespace {

// 上期未付 of the party's own row of the draw (the first posted), which may be empty;
// nullopt before the draw is carried.
Result<std::optional<QVariant>> drawsOwnOpening(db::Database& db, const QString& partyName, GameKind game,
                                                const QString& period) {
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"上期未付\" FROM \"收付累計\" WHERE \"原客戶\" = ? AND "
                                   "\"彩券別\" = ? AND \"期別\" = ? ORDER BY \"序號\"") +
                        db.dialect().limit(1),
                    {partyName, gameName(game), period});
  if (!q) return q.error();
  // No row and a row holding Null must stay apart: the outer optional is empty only for no row,
  // while a Null amount travels inside it as a null QVariant and ends the caller's search as zero.
  if (!q->next()) return std::optional<QVariant>{};
  return std::optional<QVariant>{q->value(0)};
}

}  // namespace

Result<QString> LookupStatementPreviousBalance(db::Database& db, const QString& customerName, GameKind game,
                                               const QString& period, const QString& drawDate,
                                               const QString& amountFormat) {
  auto own = drawsOwnOpening(db, customerName, game, period);
  if (!own) return own.error();
  if (*own) return (*own)->isNull() ? QStringLiteral("0") : FormatNumber((*own)->toDouble(), amountFormat);
  const auto& d = db.dialect();
  auto q =
      db::exec(db,
               QStringLiteral("SELECT \"上期未付\" FROM \"收付累計\" WHERE \"原客戶\" = ? AND "
                              "\"轉帳日期\" = ? ORDER BY ") +
                   d.byCodePoint(QStringLiteral("\"轉帳日期\"")) + QStringLiteral(" DESC, ") +
                   d.byCodePoint(QStringLiteral("\"彩券別\"")) + QStringLiteral(" DESC, \"序號\" DESC") + d.limit(1),
               {customerName, drawDate});
  if (!q) return q.error();
  if (!q->next() || q->value(0).isNull()) return QStringLiteral("0");
  return FormatNumber(q->value(0).toDouble(), amountFormat);
}

Result<double> LookupSummaryPreviousBalance(db::Database& db, const QString& partyName, GameKind game,
                                            const QString& period, const QString& drawDate,
                                            const AmountFormats& formats) {
  // This comes before the look-up of the draw's own row, so without a date even a carried draw
  // gives 0.
  if (drawDate.isEmpty()) return 0.0;
  auto own = drawsOwnOpening(db, partyName, game, period);
  if (!own) return own.error();
  if (*own) return (*own)->toDouble() == 0 ? 0.0 : ThroughFormat((*own)->toDouble(), formats.AmountFormatFine);
  const db::Dialect& d = db.dialect();
  const QString date = d.byCodePoint(QStringLiteral("\"轉帳日期\""));
  const QString kind = d.byCodePoint(QStringLiteral("\"彩券別\""));
  auto sameDay = db::exec(db,
                          QStringLiteral("SELECT \"上期未付\" FROM \"收付累計\" WHERE \"原客戶\" = ? "
                                         "AND \"轉帳日期\" = ? ORDER BY %1, %2, \"序號\"")
                              .arg(date, kind),
                          {partyName, drawDate});
  if (!sameDay) return sameDay.error();
  QVariant value;
  if (sameDay->next()) {
    value = sameDay->value(0);
  } else {
    // Reached only when the day has no row at all; a same-day row with Null leaves the value null
    // and counts as 0. Here 累計 is read, not 上期未付, and only from the first row of the result.
    auto earlier = db::exec(db,
                            QStringLiteral("SELECT \"累計\" FROM \"收付累計\" WHERE \"原客戶\" = ? AND "
                                           "%1 <= ? ORDER BY %1 DESC, %2 DESC, \"序號\" DESC")
                                .arg(date, kind),
                            {partyName, drawDate});
    if (!earlier) return earlier.error();
    if (earlier->next()) value = earlier->value(0);
  }
  if (value.isNull() || value.toDouble() == 0) return 0.0;
  return ThroughFormat(value.toDouble(), formats.AmountFormatFine);
}

}  // namespace tovak::statements
