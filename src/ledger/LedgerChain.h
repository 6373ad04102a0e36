#pragma once
#include <QHash>
#include <QSqlQuery>
#include <QString>

#include <optional>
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
  qint64 serial = 0;   // 序號
  QString date;        // 轉帳日期
  QString game;        // 彩券別
  double opening = 0;  // 上期未付
  double due = 0;      // 應收應付
  double offset = 0;   // 沖銷金額
  double balance = 0;  // 累計
};

// ORDER BY text of the chain: 轉帳日期, 彩券別 by code point, then 序號. Reads of one party's
// chain filter by 原編號 and take this order, so an index on (原編號, 轉帳日期, 彩券別, 序號)
// (the texts in code-point order on the server) serves them.
QString chainOrder(const db::Database& db);
// The party's rows in chain order.
Result<std::vector<ChainRow>> partyChain(db::Database& db, const QString& partyCode);

// Every party's rows in chain order, by party code: one read for a pass over many parties.
// withKeys = false leaves the date empty (a rechain needs the order and each row's kind).
Result<QHash<QString, std::vector<ChainRow>>> allChains(db::Database& db, bool withKeys = true);

// Where a row stands in its party's chain.
struct ChainKey {
  QString date;  // 轉帳日期
  QString game;  // 彩券別
  qint64 serial = 0;
  // The place a new row of that date and game takes: after every stored row of both.
  static ChainKey newRow(const QString& date, const QString& game);
  static ChainKey of(const ChainRow& row) { return {row.date, row.game, row.serial}; }
};
// True when a comes before b in chain order.
bool chainsBefore(const ChainKey& a, const ChainKey& b);

// Reads of one party's chain around a place, each a range of the chain's order (not the
// party's whole history), prepared once for a pass over many parties.
class ChainReader {
 public:
  explicit ChainReader(db::Database& db);
  // The last row before key; nullopt when there is none.
  Result<std::optional<ChainRow>> before(const QString& partyCode, const ChainKey& key);
  // The rows from key on, key's own row included, in chain order.
  Result<std::vector<ChainRow>> from(const QString& partyCode, const ChainKey& key);

 private:
  db::Database& db_;
  QSqlQuery before_, from_;
  bool prepared_ = false;
};

// The balance a new row takes over: the 累計 of the row just before it in chain order, or,
// when it sorts before them all, the opening balance of the row after it (0 for a new
// party); through AmountFormat.
double previousBalance(const std::optional<ChainRow>& before, const std::vector<ChainRow>& after,
                       const AmountFormats& formats);
// The same over the party's whole chain, for a row dated date under game.
double previousBalance(const std::vector<ChainRow>& chain, const QString& date, const QString& game,
                       const AmountFormats& formats);
// Where in the whole chain a new row of that date and game goes.
size_t newRowPlace(const std::vector<ChainRow>& chain, const QString& date, const QString& game);

// What a row's own posting stores, the row placed after a balance of `previous`: a draw row
// rounds through AmountFormatFine, a receipt or payment row (彩券別 "收款", "付款") through
// AmountFormat; the 上期未付 is the previous balance through AmountFormat first. `amount` is
// what the posting adds (應收應付 and 沖銷金額), before any rounding.
double chainedOpening(const QString& game, double previous, const AmountFormats& formats);
double chainedBalance(const QString& game, double opening, double amount, const AmountFormats& formats);

// Rebuilds the party's chain inside the caller's transaction: each row takes what its own
// posting would store had the rows been posted in chain order, so that a book posted in order
// is left as it is.
Status rechainParty(db::Database& db, const QString& partyCode, const AmountFormats& formats);
// The same over rows already read (one party's, in chain order).
Status storeChain(db::Database& db, const std::vector<ChainRow>& chain, const AmountFormats& formats);

// Deletes one row of the party's chain and rechains the rest, inside the caller's
// transaction. A voucher's row that was the party's earliest hands its 上期未付 to the row
// after it, so that deleting the voucher undoes it; an earliest draw row leaves the next
// row's 上期未付 as the opening.
Status removeChainRow(db::Database& db, const QString& partyCode, qint64 rowSerial, bool voucherRow,
                      const AmountFormats& formats);

// How a stretch of a chain given to ChainStore::store begins.
struct ChainStart {
  // The 累計 of the row before the stretch; none: its first row is the party's first and
  // keeps its 上期未付 (or takes `opening`).
  std::optional<double> running;
  // The first row's 上期未付 in place of its own: the opening of a deleted earliest voucher.
  std::optional<double> opening;
  // A row that stands as written (a draw row just carried); the chain goes on from its 累計.
  qint64 kept = 0;
};

// The store step of the rechain, prepared once, for a pass over many parties. On the server
// the changed rows are sent together, a batch a statement; flush() sends what is left.
class ChainStore {
 public:
  explicit ChainStore(db::Database& db);
  Status store(const std::vector<ChainRow>& chain, const AmountFormats& formats, const ChainStart& start = {});
  Status flush();

 private:
  Status write(qint64 serial, double opening, double balance);

  db::Database& db_;
  QSqlQuery update_;
  bool prepared_ = false;
  bool batched_ = false;
  QVariantList pending_;  // serial, 上期未付, 累計 of each row not yet sent
};
// The same as a command of its own, in one transaction.
Status RechainLedgerBalances(db::Database& db, const QString& partyCode, const AmountFormats& formats);

// "一" .. "日" of a RocDate text; empty when the text is no date.
QString ledgerWeekday(const QString& rocDate);

// The error of a transaction that could not begin.
Error noTransaction(const db::Transaction& tx);

}  // namespace tovak::ledger
