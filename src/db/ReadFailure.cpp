/*
 * Sorts errors by caption and rewords database failures for screens.
 */
#include "db/ReadFailure.h"

#include "db/Query.h"

namespace tovak::db {

// databaseError leaves the caption at its default.
bool isReadFailure(const Error& e) { return e.connectionLost || e.caption == Error{}.caption; }

Error readFailure(const Error& e, const QString& what) {
  if (e.connectionLost || !isReadFailure(e)) return e;
  Error told{QStringLiteral("無法讀取%1,畫面保留先前的資料。").arg(what)};
  // errorText returns these texts whole, so equality finds them.
  if (e.message == StationBusy || e.message == StatementTooLong) told.message += QLatin1Char('\n') + e.message;
  return told;
}

}  // namespace tovak::db
