#include "ledger/ReceiptNumbers.h"

#include <algorithm>

#include "core/Serials.h"
#include "db/Query.h"

namespace tovak::ledger {

Result<QString> MakeReceiptNumber(db::Database& db, const QDate& today, const QString& stationCode) {
  const QString prefix = serialPrefix(today, stationCode);
  const QString dayDigits = prefix.left(6);
  // Every station's numbers of the day: the station character sits between the date and
  // the sequence, so the highest text need not carry the highest sequence.
  auto q = db::exec(db, QStringLiteral("SELECT \"收款單號\" FROM \"收付記錄\" WHERE \"收款單號\" LIKE ?"),
                    {dayDigits + QLatin1Char('%')});
  if (!q) return q.error();
  int highest = 0;
  while (q->next()) {
    const QString number = q->value(0).toString().trimmed();
    highest = std::max(
        highest, serialSequence(number, static_cast<int>(number.size()) - ReceiptNumberDigits, ReceiptNumberDigits));
  }
  const auto number = ReceiptNumber(prefix, highest + 1);
  if (!number) return Error{ReceiptDayFull, QStringLiteral("訊息"), Icon::Exclamation};
  return *number;
}

}  // namespace tovak::ledger
