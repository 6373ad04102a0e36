/*
 * Decides whether a login may still bet on a draw, from one row of 開獎號碼 found by game name and
 * period. The select, the column constants and the checks go by column position, so they have to
 * change together. checkBettingOpen looks at a missing row first, then at entered numbers, the
 * stop time, the opening switch and the stop switch, and the first one that fails gives the
 * refusal. drawHasNumbers reads the same row for the entered numbers alone.
 */
#include "betting/BettingOpen.h"

#include "core/RocDate.h"
#include "db/Dialect.h"
#include "db/Prepared.h"
#include "db/Query.h"

namespace tovak::betting {
namespace {
Error refusal(const QString& message) { return Error{message, QStringLiteral("訊息"), Icon::Stop}; }

// The draw's switches, stop time and date, its winning numbers, and clock as the last column.
constexpr int FirstNumber = 7, NumberCount = 7, ClockColumn = FirstNumber + NumberCount;
QString drawSelect(const QString& clock) {
  return QStringLiteral(
             "SELECT \"開通\", \"停止\", \"外部開通\", \"外部停止\", \"停止小時\", \"停止分鐘\", \"開獎日期\", "
             "\"號碼一\", \"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\", \"號碼六\", \"特別號\", %1 "
             "FROM \"開獎號碼\" WHERE \"種類\" = ? AND \"期別\" = ?")
      .arg(clock);
}

// A number not entered yet is "00" (empty or null before the draw screen wrote it).
bool anyNumberEntered(const QVariantList& draw) {
  // Null, empty and non-numeric texts read as 0 like "00", so a single non-zero value in columns 7
  // to 13 counts as a result.
  for (int i = FirstNumber; i < ClockColumn; ++i)
    if (draw[i].toString().trimmed().toInt() != 0) return true;
  return false;
}
}  // namespace

bool pastCustomerStopTime(const QDateTime& now, const QDate& drawDate, int stopHour, int stopMinute) {
  if (now.date() != drawDate) return now.date() > drawDate;
  // The stop minute itself is still open: with a stop time of 20:30, 20:30:59 is in time and
  // 20:31:00 is past.
  const QTime t = now.time();
  return t.hour() > stopHour || (t.hour() == stopHour && t.minute() > stopMinute);
}

bool readsExternalSwitches(const db::Database& db, const LoginState& login) {
  return login.isCustomer() && !db.isEmbedded();
}

Result<QDateTime> readServerClock(db::Database& db) {
  auto v = db::scalar(db, QStringLiteral("SELECT ") + db.dialect().nowExpression());
  if (!v) return v.error();
  return v->toDateTime();
}

Result<bool> drawHasNumbers(db::Database& db, GameKind game, const QString& period) {
  // NULL keeps the clock's place in the row, so the column numbers hold for both forms of the
  // select.
  static const QString withoutClock = drawSelect(QStringLiteral("NULL"));
  auto rows = db::runPreparedValues(db, withoutClock, {gameName(game), period}, 1);
  if (!rows) return rows.error();
  return !rows->empty() && anyNumberEntered(rows->front());
}

Status checkBettingOpen(db::Database& db, const LoginState& login, GameKind game, const QString& period,
                        const QDateTime& clock) {
  const bool external = readsExternalSwitches(db, login);
  // Posting reads the draw for every bet: the text without the clock is made once.
  static const QString withoutClock = drawSelect(QStringLiteral("NULL"));
  auto rows = db::runPreparedValues(db, external ? drawSelect(db.dialect().nowExpression()) : withoutClock,
                                    {gameName(game), period}, 1);
  if (!rows) return rows.error();
  if (rows->empty()) return refusal(QStringLiteral("請先建立開獎資料,並開通下注!"));
  const QVariantList& q = rows->front();
  // Once the result is known a customer's bets of the draw are settled.
  if (login.isCustomer() && anyNumberEntered(q)) return refusal(DrawnRefusal);
  // The time limit needs both a stop hour and a stop minute; with either one null, the switches
  // alone decide.
  if (external && !q[4].isNull() && !q[5].isNull()) {
    const auto drawDate = fromRocDate(q[6].toString());
    const QDateTime now = clock.isValid() ? clock : q[ClockColumn].toDateTime();
    if (drawDate && now.isValid() && pastCustomerStopTime(now, *drawDate, q[4].toInt(), q[5].toInt())) {
      // The draw is marked before the refusal is returned. If the update fails, the caller gets
      // that error instead of the refusal.
      if (auto s = db::execute(
              db, QStringLiteral("UPDATE \"開獎號碼\" SET \"外部停止\" = ? WHERE \"種類\" = ? AND \"期別\" = ?"),
              {true, gameName(game), period});
          !s)
        return s;
      return refusal(QStringLiteral("停止下注,請稍候!"));
    }
  }
  // The opening switch is tested first, so a draw that is both unopened and stopped is reported as
  // not yet opened.
  if (!q[external ? 2 : 0].toBool()) return refusal(QStringLiteral("尚未開通下注!"));
  if (q[external ? 3 : 1].toBool()) return refusal(QStringLiteral("停止下注,請稍候!"));
  return {};
}

}  // namespace tovak::betting
