#pragma once
#include <QHash>
#include <QSqlQuery>
#include <QString>

#include <vector>

#include "core/AmountFormats.h"
#include "core/Result.h"
#include "db/Database.h"
#include "db/Query.h"

namespace tovak::ledger {

inline const QString MessageCaption = QStringLiteral("訊息");
inline const QString ReceiptKind = QStringLiteral("收款");
inline const QString PaymentKind = QStringLiteral("付款");

// One row of a party's chain in 收付累計.
struct ChainRow {
  qint64 serial = 0;  // 序號
  QString date;       // 轉帳日期
  QString game;       // 彩券別
  double opening = 0;  // 上期未付
  double due = 0;      // 應收應付
  double offset = 0;   // 沖銷金額
  double balance = 0;  // 累計
};

// ORDER BY text of the chain: 轉帳日期, 彩券別 by code point, then 序號.
QString chainOrder(const db::Database& db);
// The party's rows in chain order.
Result<std::vector<ChainRow>> partyChain(db::Database& db, const QString& partyCode);

// Every party's rows in chain order, by party code: one read for a pass over many parties.
// withKeys = false leaves date and game empty (a rechain needs only the order).
Result<QHash<QString, std::vector<ChainRow>>> allChains(db::Database& db, bool withKeys = true);

// The balance a new row of the party dated date under game takes over: the 累計 of the
// row just before it in chain order, or the opening balance of the party's first row when it
// sorts before them all (0 for a new party); through AmountFormat.
double previousBalance(const std::vector<ChainRow>& chain, const QString& date,
                       const QString& game, const AmountFormats& formats);

// Rebuilds the party's chain inside the caller's transaction.
Status rechainParty(db::Database& db, const QString& partyCode, const AmountFormats& formats);
// The same over rows already read (one party's, in chain order).
Status storeChain(db::Database& db, const std::vector<ChainRow>& chain, const AmountFormats& formats);
// The store step prepared once, for a pass over many parties.
class ChainStore {
 public:
  explicit ChainStore(db::Database& db);
  Status store(const std::vector<ChainRow>& chain, const AmountFormats& formats);

 private:
  db::Database& db_;
  QSqlQuery update_;
  bool prepared_ = false;
};
// The same as a command of its own, in one transaction.
Status RechainLedgerBalances(db::Database& db, const QString& partyCode,
                             const AmountFormats& formats);

// "一" .. "日" of a RocDate text; empty when the text is no date.
QString ledgerWeekday(const QString& rocDate);

// The error of a transaction that could not begin.
Error noTransaction(const db::Transaction& tx);

}  // namespace tovak::ledger
