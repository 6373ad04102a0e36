#pragma once
#include <QDateTime>
#include <QString>

#include "core/GameKind.h"
#include "core/LoginState.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::betting {

// Whether a customer's own betting on a draw has passed its stop time: the clock's date
// past the draw date, or the draw date itself past the stop hour and minute.
bool pastCustomerStopTime(const QDateTime& now, const QDate& drawDate, int stopHour, int stopMinute);

// Whether a login reads the external switches 外部開通 and 外部停止 and the stop time: a
// customer login on the server profile. They exist only there; an embedded customer login
// follows 開通 and 停止 as staff do.
bool readsExternalSwitches(const db::Database& db, const LoginState& login);

// The one check of "period open and not stopped for this login" that posting, deletes,
// copies and bet changes share: on the server profile a customer login reads 外部開通 and
// 外部停止, everyone else 開通 and 停止. A customer login on the server profile past the draw's
// stop time (by the database server's clock, or clock when valid) marks the draw
// 外部停止 and is refused; the mark is its own statement, kept whatever follows.
// A customer login is refused on any draw with a winning number entered, on both profiles.
inline const QString DrawnRefusal = QStringLiteral("已開獎,不可再下注或修改!");
// The database server's clock, read by a customer login's post on the server profile.
Result<QDateTime> readServerClock(db::Database& db);
// Whether a winning number of the draw is entered (false for a draw not stored).
Result<bool> drawHasNumbers(db::Database& db, GameKind game, const QString& period);
Status checkBettingOpen(db::Database& db, const LoginState& login, GameKind game, const QString& period,
                        const QDateTime& clock = {});

}  // namespace tovak::betting
