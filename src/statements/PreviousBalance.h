#pragma once
#include <QString>

#include "core/AmountFormats.h"
#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::statements {

// The balance a statement of one draw brings forward from 收付累計 is the balance before that
// draw: once the draw is carried into the ledger, the 上期未付 of its own row (game and
// period). Other rows of the draw date (a receipt, another game) may follow it in the chain
// and already hold the draw. Only a draw without a row of its own takes each statement's
// look-up by date.

// The customer statement's: else 上期未付 of the customer's last row of the draw date (by
// 轉帳日期, then 彩券別), through the amount format; "0" without one.
Result<QString> LookupStatementPreviousBalance(db::Database& db, const QString& customerName, GameKind game,
                                               const QString& period, const QString& drawDate,
                                               const QString& amountFormat);

// The summaries': else 上期未付 of the first row of the draw date (by 轉帳日期, 彩券別), else
// 累計 of the latest row before it (both descending), else 0; through AmountFormatFine. An
// empty date finds nothing (0).
Result<double> LookupSummaryPreviousBalance(db::Database& db, const QString& partyName, GameKind game,
                                            const QString& period, const QString& drawDate,
                                            const AmountFormats& formats);

}  // namespace tovak::statements
