#include "ledger/LedgerChain.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/CodePointOrder.h"
#include "core/Numbers.h"
#include "core/RocDate.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "ledger/LedgerLocks.h"

namespace tovak::ledger {
namespace {

// Chain keys compare in code-point order, as the database sorts them.
bool sortsAfter(const ChainRow& row, const QString& date, const QString& game) {
  if (const int d = compareByCodePoint(row.date, date); d != 0) return d > 0;
  return compareByCodePoint(row.game, game) > 0;
}

// The first seven fields of a chain read; an empty amount reads 0.
ChainRow chainRow(const QSqlQuery& q) {
  return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
          q.value(4).toDouble(),   q.value(5).toDouble(), q.value(6).toDouble()};
}

}  // namespace

QString chainOrder(const db::Database& db) {
  const db::Dialect& d = db.dialect();
  return QStringLiteral("%1, %2, \"序號\"")
      .arg(d.byCodePoint(QStringLiteral("\"轉帳日期\"")), d.byCodePoint(QStringLiteral("\"彩券別\"")));
}

Result<std::vector<ChainRow>> partyChain(db::Database& db, const QString& partyCode) {
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"序號\", \"轉帳日期\", \"彩券別\", \"上期未付\", \"應收應付\", "
                                   "\"沖銷金額\", \"累計\" FROM \"收付累計\" WHERE \"原編號\" = ? "
                                   "ORDER BY ") +
                        chainOrder(db),
                    {partyCode});
  if (!q) return q.error();
  std::vector<ChainRow> rows;
  while (q->next()) rows.push_back(chainRow(*q));
  return rows;
}

Result<QHash<QString, std::vector<ChainRow>>> allChains(db::Database& db, bool withKeys) {
  // Without keys only the amounts are read: the order comes from the database.
  const QString keyColumns = withKeys ? QStringLiteral("\"轉帳日期\", \"彩券別\"")
                                      : QStringLiteral("'', ''");
  // Read once, row by row: no cache of the whole ledger.
  auto rows = db::execForwardOnly(db, QStringLiteral("SELECT \"序號\", %1, \"上期未付\", \"應收應付\", \"沖銷金額\", "
                                                     "\"累計\", \"原編號\" FROM \"收付累計\" ORDER BY ")
                                          .arg(keyColumns) +
                                      chainOrder(db));
  if (!rows) return rows.error();
  QSqlQuery& q = *rows;
  QHash<QString, std::vector<ChainRow>> chains;
  while (q.next()) chains[q.value(7).toString()].push_back(chainRow(q));
  if (q.lastError().isValid()) return db::queryError(db, q);
  return chains;
}

double previousBalance(const std::vector<ChainRow>& chain, const QString& date,
                       const QString& game, const AmountFormats& formats) {
  const ChainRow* before = nullptr;
  for (const ChainRow& row : chain) {
    if (sortsAfter(row, date, game)) break;
    before = &row;
  }
  double value = 0;
  if (before)
    value = before->balance;
  else if (!chain.empty())
    value = chain.front().opening;  // the new row becomes the first: it carries the opening
  return ThroughFormat(value, formats.AmountFormat);
}

Status rechainParty(db::Database& db, const QString& partyCode, const AmountFormats& formats) {
  auto chain = partyChain(db, partyCode);
  if (!chain) return chain.error();
  return storeChain(db, *chain, formats);
}

Status storeChain(db::Database& db, const std::vector<ChainRow>& chain, const AmountFormats& formats) {
  ChainStore store(db);
  return store.store(chain, formats);
}

ChainStore::ChainStore(db::Database& db) : db_(db), update_(db.handle()) {
  prepared_ = update_.prepare(QStringLiteral(
      "UPDATE \"收付累計\" SET \"上期未付\" = ?, \"累計\" = ? WHERE \"序號\" = ?"));
}

Status ChainStore::store(const std::vector<ChainRow>& chain, const AmountFormats& formats) {
  if (chain.empty()) return {};
  if (!prepared_) return db::queryError(db_, update_);
  bool first = true;
  double running = 0;
  for (const ChainRow& row : chain) {
    const double opening = first ? row.opening : running;
    first = false;
    running = ThroughFormat(opening + row.due + row.offset, formats.AmountFormat);
    if (opening == row.opening && running == row.balance) continue;  // already chained
    update_.addBindValue(opening);
    update_.addBindValue(running);
    update_.addBindValue(row.serial);
    if (!update_.exec()) return db::queryError(db_, update_);
  }
  return {};
}

Status RechainLedgerBalances(db::Database& db, const QString& partyCode,
                             const AmountFormats& formats) {
  db::Transaction tx(db);
  if (!tx.started()) return noTransaction(tx);
  if (auto s = lockParties(db, {partyCode}); !s) return s;
  if (auto s = rechainParty(db, partyCode, formats); !s) return s;
  return tx.commit();
}

QString ledgerWeekday(const QString& rocDate) {
  const auto date = fromRocDate(rocDate);
  return date ? WeekdayText(*date) : QString();
}

Error noTransaction(const db::Transaction& tx) {
  Error e = tx.startStatus().error();
  e.icon = Icon::Stop;
  return e;
}

}  // namespace tovak::ledger
