/*
 * Reads the draws of a game that are switched open for the login and finds one of them by its
 * period text. Only the open switch filters the rows: a stopped period is still returned, with its
 * flags and stop time for the caller to judge.
 */
#include "betting/EntryPeriods.h"

#include "betting/BettingOpen.h"
#include "db/Dialect.h"
#include "db/Query.h"

namespace tovak::betting {

Result<std::vector<OpenPeriod>> LoadOpenPeriods(db::Database& db, GameKind game, const LoginState& login) {
  // The switch column depends on the login and goes into the SQL as text, since a column name
  // cannot be bound as a value.
  const QString openColumn =
      readsExternalSwitches(db, login) ? QStringLiteral("\"外部開通\"") : QStringLiteral("\"開通\"");
  const QString order = db.dialect().byCodePoint(QStringLiteral("\"期別\"")) + QStringLiteral(" DESC, \"序號\"");
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"序號\", \"期別\", \"開獎日期\", \"開通\", \"停止\", \"外部開通\", "
                                   "\"外部停止\", \"停止小時\", \"停止分鐘\" FROM \"開獎號碼\" "
                                   "WHERE \"種類\" = ? AND %1 = ? ORDER BY %2")
                        .arg(openColumn, order),
                    {gameName(game), true});
  if (!q) return q.error();
  std::vector<OpenPeriod> out;
  while (q->next()) {
    OpenPeriod p;
    p.serial = q->value(0).toLongLong();
    // findPeriod compares exactly, so blanks left here would make a stored period impossible to
    // find by its plain text.
    p.period = q->value(1).toString().trimmed();
    p.drawDate = q->value(2).toString();
    p.open = q->value(3).toBool();
    p.stopped = q->value(4).toBool();
    p.externalOpen = q->value(5).toBool();
    p.externalStopped = q->value(6).toBool();
    // An empty cell stays unset, which keeps "no stop time" apart from hour 0.
    if (!q->value(7).isNull()) p.stopHour = q->value(7).toInt();
    if (!q->value(8).isNull()) p.stopMinute = q->value(8).toInt();
    out.push_back(std::move(p));
  }
  return out;
}

// The pointer leads into the caller's vector and is valid only while that vector lives unchanged.
const OpenPeriod* findPeriod(const std::vector<OpenPeriod>& periods, const QString& period) {
  for (const auto& p : periods)
    if (p.period == period) return &p;
  return nullptr;
}

}  // namespace tovak::betting
