#pragma once
#include <QString>
#include <QStringList>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::ledger {

// Locks held to the end of the caller's transaction, so that two stations' commands on one
// party's chain, on one draw or on the day's receipt numbers run one after the other. On
// SQLite the transaction's write lock does this already and nothing more is taken.

// The chains of these parties (a recompute of every party waits for them, and they for it).
Status lockParties(db::Database& db, QStringList partyCodes);
// Every chain: the recompute of all parties.
Status lockWholeLedger(db::Database& db);
// One draw's rows, taken before what is already posted is read.
Status lockDraw(db::Database& db, const QString& game, const QString& period);
// The day's receipt numbers, taken before the highest is read.
Status lockReceiptNumbers(db::Database& db);

}  // namespace tovak::ledger
