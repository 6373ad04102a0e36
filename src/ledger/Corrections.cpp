/*
 * Corrects the ledger table 收付累計 by hand: deletes a row with its voucher, stores edited cells, or
 * recomputes the balances of listed parties. Each operation does its writing in one transaction
 * and commits as its last step, so a return on an error leaves the work uncommitted. Deleting and
 * recomputing take locks and rebuild balances through the chain functions, whereas storing edits
 * writes the cells just as given and leaves the other balances alone.
 */
#include "ledger/Corrections.h"

#include "core/Numbers.h"
#include "core/RocDate.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/TypedText.h"
#include "ledger/LedgerChain.h"
#include "ledger/LedgerLocks.h"

namespace tovak::ledger {
namespace {

// These three lists together are the columns that StoreLedgerEdits accepts; a column in none of
// them is refused. The list a column stands in also decides how its text is checked and stored.
const QStringList& moneyColumns() {
  static const QStringList c{QStringLiteral("上期未付"), QStringLiteral("應收應付"), QStringLiteral("沖銷金額"),
                             QStringLiteral("累計")};
  return c;
}
const QStringList& dateColumns() {
  static const QStringList c{QStringLiteral("轉帳日期"), QStringLiteral("開獎日期")};
  return c;
}
const QStringList& textColumns() {
  static const QStringList c{QStringLiteral("彩券別"), QStringLiteral("期別"), QStringLiteral("原客戶"),
                             QStringLiteral("星期")};
  return c;
}

// A whole decimal number, as a money cell must hold.
std::optional<double> moneyValue(const QString& text) {
  // As every number box reads; the money columns of 收付累計 are all floating.
  auto v = db::checkTypedNumber({QStringLiteral("收付累計"), QStringLiteral("累計")}, text);
  // A failed check and a check that yields no number both become nullopt, so callers have a single
  // case to refuse.
  return v ? *v : std::nullopt;
}

}  // namespace

bool isLedgerMoneyColumn(const QString& column) { return moneyColumns().contains(column); }
bool isLedgerDateColumn(const QString& column) { return dateColumns().contains(column); }

// The question is asked before the transaction starts, so no lock is held while the user decides.
// The row is therefore read again afterwards, as it may have gone in the meantime.
Result<DeleteOutcome> DeleteLedgerRow(db::Database& db, std::optional<qint64> rowSerial, const AmountFormats& formats,
                                      const Ask& ask) {
  // The question names the row: its date, game and amount, as the detail shows them.
  QString question = DeleteLedgerRowAsk;
  if (rowSerial) {
    auto row = db::exec(db,
                        QStringLiteral("SELECT \"轉帳日期\", \"彩券別\", \"應收應付\", \"沖銷金額\", \"來源序號\" "
                                       "FROM \"收付累計\" WHERE \"序號\" = ?"),
                        {*rowSerial});
    if (!row) return row.error();
    if (row->next()) {
      // A 來源序號 other than 0 marks a voucher row: with 57 the question shows 沖銷金額, with 0 or NULL
      // it shows 應收應付.
      const double amount = row->value(4).toLongLong() != 0 ? row->value(3).toDouble() : row->value(2).toDouble();
      question +=
          QStringLiteral("%1 %2 %3").arg(row->value(0).toString(), row->value(1).toString(), GroupedNumber(amount, 2));
    }
  }
  if (!ask(question, ConfirmCaption)) return DeleteOutcome::Cancelled;
  if (!rowSerial) return DeleteOutcome::Cancelled;  // an empty detail deletes nothing

  db::Transaction tx(db);
  if (!tx.started()) return noTransaction(tx);
  auto row = db::exec(db, QStringLiteral("SELECT \"來源序號\", \"原編號\" FROM \"收付累計\" WHERE \"序號\" = ?"),
                      {*rowSerial});
  if (!row) return row.error();
  if (!row->next()) return DeleteOutcome::Cancelled;  // gone meanwhile: nothing to delete
  const qint64 voucher = row->value(0).toLongLong();
  const QString party = row->value(1).toString();
  // The voucher and party were copied out first, because finish releases the result before the
  // statements that follow.
  row->finish();
  if (auto s = lockParties(db, {party}); !s) return s.error();
  if (auto s = removeChainRow(db, party, *rowSerial, voucher != 0, formats); !s) return s.error();
  DeleteOutcome outcome = DeleteOutcome::Deleted;
  if (voucher != 0) {
    // Counting first tells a voucher that is already gone, which gives LinkMissing and still
    // commits, from a delete that fails, which returns the error before the commit.
    auto found = db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"收付記錄\" WHERE \"序號\" = ?"), {voucher});
    if (!found) return found.error();
    if (found->toLongLong() == 0) {
      outcome = DeleteOutcome::LinkMissing;
    } else if (auto s = db::execute(db, QStringLiteral("DELETE FROM \"收付記錄\" WHERE \"序號\" = ?"), {voucher}); !s) {
      return s.error();
    }
  }
  // Rebuilt also when the voucher was missing, so the balances never keep the deleted row.
  if (auto s = tx.commit(); !s) return s.error();
  return outcome;
}

// Works in two passes: every edit is checked before the transaction opens, and only then is
// anything written. If the third of three edits is bad, the first two are not stored either.
Status StoreLedgerEdits(db::Database& db, const std::vector<LedgerEdit>& edits) {
  for (const LedgerEdit& e : edits) {
    // Both arguments go into one arg call, so a typed text that itself contains %1 is shown as
    // typed and not filled in.
    const QString place = QStringLiteral("「%1」的「%2」").arg(e.column, e.text);
    if (isLedgerMoneyColumn(e.column) && !moneyValue(e.text))
      return Error{place + QStringLiteral("不是數字,未儲存任何修改"), MessageCaption, Icon::Exclamation};
    if (isLedgerDateColumn(e.column) && !fromRocDate(e.text))
      return Error{place + QStringLiteral("不是日期(yyy/mm/dd),未儲存任何修改"), MessageCaption, Icon::Exclamation};
    if (!isLedgerMoneyColumn(e.column) && !isLedgerDateColumn(e.column) && !textColumns().contains(e.column))
      return Error{QStringLiteral("「%1」不能修改").arg(e.column), MessageCaption, Icon::Exclamation};
    // The trimmed text is checked because that is what the second pass stores.
    if (textColumns().contains(e.column))
      if (auto s = db::checkTypedTexts(QStringLiteral("收付累計"), {{e.column, e.text.trimmed()}}); !s) return s;
  }
  db::Transaction tx(db);
  if (!tx.started()) return noTransaction(tx);
  for (const LedgerEdit& e : edits) {
    // The column name is taken from the fixed lists above, never from the edit itself.
    QString column;
    for (const QStringList* list : {&moneyColumns(), &dateColumns(), &textColumns()})
      if (list->contains(e.column)) column = list->at(list->indexOf(e.column));
    // A column name cannot be bound as a parameter, so it is quoted into the statement, while the
    // value and the serial are bound.
    const QString sql =
        QStringLiteral("UPDATE \"收付累計\" SET %1 = ? WHERE \"序號\" = ?").arg(db::Dialect::quote(column));
    // Money goes in as a number, dates and texts as trimmed strings. Dereferencing moneyValue
    // relies on the first pass having refused every money text that gives no number.
    const QVariant value = isLedgerMoneyColumn(e.column) ? QVariant(*moneyValue(e.text)) : QVariant(e.text.trimmed());
    if (auto s = db::execute(db, sql, {value, e.rowSerial}); !s) return s;
  }
  return tx.commit();
}

Status RecomputeAllBalances(db::Database& db, const QStringList& partyCodes, const AmountFormats& formats,
                            const std::function<void(int done)>& progress) {
  db::Transaction tx(db);
  if (!tx.started()) return noTransaction(tx);
  // Locked before the chains are read, so the balances are computed from rows that other holders
  // of this lock cannot change meanwhile.
  if (auto s = lockWholeLedger(db); !s) return s;
  auto chains = allChains(db, false);
  if (!chains) return chains.error();
  ChainStore store(db);
  int done = 0;
  for (const QString& code : partyCodes) {
    const auto it = chains->constFind(code);
    // A party without ledger rows has nothing to store but still counts as done: for three codes,
    // progress reports 1, 2 and 3 even if the second has no chain.
    if (it != chains->constEnd())
      if (auto s = store.store(*it, formats); !s) return s;
    if (progress) progress(++done);
  }
  // Must come before the commit, so that whatever the store still holds belongs to the same
  // transaction. Progress has reached its last count by now, although nothing is committed yet.
  if (auto s = store.flush(); !s) return s;
  return tx.commit();
}

}  // namespace tovak::ledger
