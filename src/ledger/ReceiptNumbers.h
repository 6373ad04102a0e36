#pragma once
#include <QDate>
#include <QString>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::ledger {

inline const QString ReceiptDayFull = QStringLiteral("今天的收款單號已用完(9999張),未儲存任何資料");

// The next ReceiptNumber of the day: the highest four-digit sequence among the vouchers
// of that day from any station, plus 1. Refused past 9999, never wrapped.
Result<QString> MakeReceiptNumber(db::Database& db, const QDate& today, const QString& stationCode);

}  // namespace tovak::ledger
