/*
 * Reads the period and draw lists of one game or one date, and gives draws their missing 應收應付
 * rows. RefreshPeriodLists loads both lists through readPeriodList and readDrawList, compares them
 * in memory and opens a transaction only when a listed draw has no row. LoadPeriodCustomers takes
 * the newest period from readDrawList and hands it to readPeriodCustomers; takePercentages then
 * reads one row of such a customer list. A failed step ends the call with its error, so no
 * half-filled result is handed out.
 */
#include "prizecheck/PeriodLists.h"

#include <QSet>

#include "core/BetKinds.h"
#include "db/Dialect.h"
#include "db/DrawParties.h"
#include "db/Query.h"

namespace tovak::prizecheck {
namespace {

// The leading space matters: the text is joined straight onto the DESC of the queries below.
QString limited(bool lastTenOnly) { return lastTenOnly ? QStringLiteral(" LIMIT 10") : QString(); }

}  // namespace

Result<Rows> readPeriodList(db::Database& db, GameKind game, bool lastTenOnly) {
  // The order is by code point, so newest first relies on 期別 texts of equal length: "99" would
  // stand before "100".
  return readRows(db,
                  QStringLiteral("SELECT * FROM \"應收應付\" WHERE \"種類\" = ? ORDER BY %1 DESC")
                          .arg(db.dialect().byCodePoint(QStringLiteral("\"期別\""))) +
                      limited(lastTenOnly),
                  {gameName(game)});
}

Result<Rows> readDrawList(db::Database& db, GameKind game, bool lastTenOnly) {
  return readRows(db,
                  QStringLiteral("SELECT * FROM \"開獎號碼\" WHERE \"種類\" = ? ORDER BY %1 DESC")
                          .arg(db.dialect().byCodePoint(QStringLiteral("\"期別\""))) +
                      limited(lastTenOnly),
                  {gameName(game)});
}

Result<Rows> readPeriodsOnDate(db::Database& db, const QString& date) {
  return readRows(db,
                  QStringLiteral("SELECT \"種類\", \"期別\", \"星期\" FROM \"應收應付\" WHERE \"開獎日期\" = ? "
                                 "ORDER BY \"序號\""),
                  {date});
}

Result<Rows> readDrawsOnDate(db::Database& db, const QString& date) {
  return readRows(db, QStringLiteral("SELECT * FROM \"開獎號碼\" WHERE \"開獎日期\" = ? ORDER BY \"序號\""), {date});
}

Result<PeriodLists> RefreshPeriodLists(db::Database& db, GameKind game, bool lastTenOnly) {
  PeriodLists out;
  auto periods = readPeriodList(db, game, lastTenOnly);
  if (!periods) return periods.error();
  auto draws = readDrawList(db, game, lastTenOnly);
  if (!draws) return draws.error();
  out.periods = std::move(*periods);
  out.draws = std::move(*draws);
  // With no draw listed there is nothing to add, so the 應收應付 table is not asked again.
  if (out.draws.empty()) return out;

  const QString name = gameName(game);
  // The game's periods that have a row, in one query rather than one per listed draw.
  const auto postedPeriods = [&]() -> Result<QSet<QString>> {
    QSet<QString> posted;
    auto have = db::exec(db, QStringLiteral("SELECT DISTINCT \"期別\" FROM \"應收應付\" WHERE \"種類\" = ?"), {name});
    if (!have) return have.error();
    while (have->next()) posted.insert(have->value(0).toString());
    return posted;
  };
  auto posted = postedPeriods();
  if (!posted) return posted.error();
  // The write lock is taken only when a row is to be added: a list with nothing to add never
  // waits for another station's writing.
  bool anyMissing = false;
  // One missing period is enough to need the lock, so the search stops at the first.
  for (int r = 0; r < out.draws.count() && !anyMissing; ++r)
    anyMissing = !posted->contains(out.draws.text(r, QStringLiteral("期別")));
  if (!anyMissing) return out;

  db::Transaction tx(db);
  if (!tx.started()) return tx.startStatus().error();
  posted = postedPeriods();  // read again under the lock: another station may have added some
  if (!posted) return posted.error();
  // The whole list is walked again, since the search above stopped early and the set may have
  // changed under the lock.
  for (int r = 0; r < out.draws.count(); ++r) {
    const QString period = out.draws.text(r, QStringLiteral("期別"));
    if (posted->contains(period)) continue;
    if (auto s = db::execute(
            db,
            QStringLiteral("INSERT INTO \"應收應付\" (\"期別\", \"星期\", \"開獎日期\", \"種類\") "
                           "VALUES (?, ?, ?, ?)"),
            {period, out.draws.at(r, QStringLiteral("星期")), out.draws.at(r, QStringLiteral("開獎日期")), name});
        !s)
      return s.error();
    // The insert fills four columns only. Reading the row back gives the rest as the table holds
    // them, in the same SELECT * layout as out.periods, so the values can be appended under its
    // column names.
    auto made =
        readRows(db, QStringLiteral("SELECT * FROM \"應收應付\" WHERE \"種類\" = ? AND \"期別\" = ?"), {name, period});
    if (!made) return made.error();
    for (auto& row : made->values) out.periods.values.push_back(row);
    ++out.added;
  }
  // The lists go back only after the commit, so added never counts rows that were not stored.
  if (auto s = tx.commit(); !s) return s.error();
  return out;
}

Result<Rows> readPeriodCustomers(db::Database& db, GameKind game, const QString& period) {
  const db::DrawPartiesQuery parties =
      db::drawPartiesQuery(db, gameName(game), period, db::GroupsColumn::Last, db::PartyOrder::ByCode);
  return readRows(db, parties.sql, parties.values);
}

Result<PeriodCustomers> LoadPeriodCustomers(db::Database& db, GameKind game) {
  auto draws = readDrawList(db, game, false);
  if (!draws) return draws.error();
  PeriodCustomers out;
  // A game without draws is no error: the period and the customers stay empty.
  if (draws->empty()) return out;
  // Row 0 is the newest draw because readDrawList sorts in descending order.
  out.period = draws->text(0, QStringLiteral("期別"));
  auto customers = readPeriodCustomers(db, game, out.period);
  if (!customers) return customers.error();
  out.customers = std::move(*customers);
  return out;
}

// A row or column that does not exist gives an empty text, so the list keeps TakeKindCount entries
// and each stays at its kind's place.
QStringList takePercentages(const Rows& customers, int row) {
  QStringList out;
  // The nine kinds before 反轉樂, as the screens list them.
  for (int b = 0; b < TakeKindCount; ++b) out << customers.text(row, QString::fromUtf8(betKindAt(b).takeColumn));
  return out;
}

}  // namespace tovak::prizecheck
