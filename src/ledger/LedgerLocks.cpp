#include "ledger/LedgerLocks.h"

#include "db/Query.h"

namespace tovak::ledger {
namespace {

// Fixed numbers shared by every station; the bet serials use ...0001.
constexpr qint64 LedgerKey = 0x544F56414B0002;
constexpr qint64 ReceiptNumberKey = 0x544F56414B0003;
// Classes of the two-number locks (a space apart from the one-number locks above).
constexpr int PartyClass = 0x544F5601;
constexpr int DrawClass = 0x544F5602;

Status lockKey(db::Database& db, const QString& function, qint64 key) {
  return db::execute(db, QStringLiteral("SELECT %1(CAST(? AS BIGINT))").arg(function), {key});
}

Status lockName(db::Database& db, int lockClass, const QString& name) {
  return db::execute(db, QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS INTEGER), hashtext(?))"),
                     {lockClass, name});
}

}  // namespace

Status lockParties(db::Database& db, QStringList partyCodes) {
  if (db.isEmbedded()) return {};
  if (auto s = lockKey(db, QStringLiteral("pg_advisory_xact_lock_shared"), LedgerKey); !s) return s;
  // One order for every station, so two commands never wait for each other in a ring.
  partyCodes.sort();
  partyCodes.removeDuplicates();
  for (const QString& code : partyCodes)
    if (auto s = lockName(db, PartyClass, code); !s) return s;
  return {};
}

Status lockWholeLedger(db::Database& db) {
  if (db.isEmbedded()) return {};
  return lockKey(db, QStringLiteral("pg_advisory_xact_lock"), LedgerKey);
}

Status lockDraw(db::Database& db, const QString& game, const QString& period) {
  if (db.isEmbedded()) return {};
  if (auto s = lockKey(db, QStringLiteral("pg_advisory_xact_lock_shared"), LedgerKey); !s) return s;
  return lockName(db, DrawClass, game + QLatin1Char('\n') + period);
}

Status lockReceiptNumbers(db::Database& db) {
  if (db.isEmbedded()) return {};
  return lockKey(db, QStringLiteral("pg_advisory_xact_lock"), ReceiptNumberKey);
}

}  // namespace tovak::ledger
