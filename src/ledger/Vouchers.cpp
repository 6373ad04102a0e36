/*
 * Stores a receipt or payment as a voucher in 收付記錄 with one linked row in the party's 收付累計 chain,
 * and deletes such a pair again. Posting checks the typed texts first, then tries to store:
 * number, voucher, ledger row and chain go in before one commit. The link is the voucher's 序號,
 * kept as 來源序號 of the ledger row, and deletion finds the row through it. Both paths lock the party
 * inside their transaction before they change its chain.
 */
#include "ledger/Vouchers.h"

#include "core/Numbers.h"
#include "db/Query.h"
#include "db/TypedText.h"
#include "ledger/LedgerChain.h"
#include "ledger/LedgerLocks.h"
#include "ledger/ReceiptNumbers.h"

namespace tovak::ledger {

// Feeds the total box: 900 and 100 give 1000. Posting adds up the checked amounts itself and does
// not read this text back.
QString UpdateVoucherTotal(const QString& amount, const QString& allowance) {
  return DecimalText(NumericValue(amount) + NumericValue(allowance));
}

namespace {

// Tries one and two may lead to another; the third returns its error even when the number turns
// out to be taken.
constexpr int ReceiptAttempts = 3;

// One try: the voucher under the next number, its ledger row and the party's chain, in one
// transaction. tried is the number it took.
// The two amounts as their boxes hold them; an empty box is 0.
struct VoucherAmounts {
  double amount = 0;
  double allowance = 0;
};

// Stops at the first box that fails its check. A check that passes without a value counts as 0, so
// a blank 折讓 posts as no allowance.
Result<VoucherAmounts> typedAmounts(const VoucherInput& input) {
  const QString table = QStringLiteral("收付記錄");
  auto amount = db::checkTypedNumber({table, QStringLiteral("金額"), QStringLiteral("金額")}, input.amount);
  if (!amount) return amount.error();
  auto allowance = db::checkTypedNumber({table, QStringLiteral("折讓"), QStringLiteral("折讓")}, input.allowance);
  if (!allowance) return allowance.error();
  return VoucherAmounts{amount->value_or(0.0), allowance->value_or(0.0)};
}

// tried is set as soon as a number exists and stays empty on an earlier failure, which tells the
// caller whether a clash of numbers is possible at all. Every error return comes before the
// commit.
Result<PostedVoucher> storeVoucher(db::Database& db, const VoucherInput& input, const VoucherAmounts& typed,
                                   const AmountFormats& formats, const QDate& today, const QString& stationCode,
                                   QString& tried) {
  const QString& fmt = formats.AmountFormat;
  const QString kind = input.receipt ? ReceiptKind : PaymentKind;
  const double amount = typed.amount;
  const double allowance = typed.allowance;
  const double total = amount + allowance;

  db::Transaction tx(db);
  if (!tx.started()) return noTransaction(tx);
  // Both locks come before the reads they cover: the next number and the previous balance are
  // worked out from stored rows, which must hold still until the commit.
  if (auto s = lockReceiptNumbers(db); !s) return s.error();
  if (auto s = lockParties(db, {input.code}); !s) return s.error();
  // Made here, so it carries the day of storing and no other voucher holds it.
  auto number = MakeReceiptNumber(db, today, stationCode);
  if (!number) return number.error();
  tried = *number;
  auto serial = db::scalar(db,
                           QStringLiteral("INSERT INTO \"收付記錄\" (\"收款單號\", \"收款日期\", "
                                          "\"客戶代號\", \"客戶名稱\", \"類別\", \"金額\", \"折讓\", "
                                          "\"承辦人\", \"總金額\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                          "RETURNING \"序號\""),
                           {*number, input.date, input.code, input.name, kind, ThroughFormat(amount, fmt),
                            ThroughFormat(allowance, fmt), input.handler, ThroughFormat(total, fmt)});
  if (!serial) return serial.error();

  // The chain is read once: the new row's previous balance, then the rechain with the row in place.
  auto chain = partyChain(db, input.code);
  if (!chain) return chain.error();
  const double previous = chainedOpening(kind, previousBalance(*chain, input.date, kind, formats), formats);
  // A receipt lowers what the party owes and a payment raises it: 900 with an allowance of 100
  // gives -1000 as a receipt and 1000 as a payment.
  const double offset = input.receipt ? -(amount + allowance) : amount + allowance;
  ChainRow row{
      0, input.date, kind, previous, 0, ThroughFormat(offset, fmt), chainedBalance(kind, previous, offset, formats)};
  // A voucher belongs to no draw, so 期別, 開獎日期 and 群組 are stored as empty texts. 來源序號 takes the
  // serial returned by the first insert.
  auto rowSerial = db::scalar(
      db,
      QStringLiteral("INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原客戶\", \"上期未付\", "
                     "\"轉帳日期\", \"開獎日期\", \"星期\", \"原編號\", \"沖銷金額\", \"累計\", "
                     "\"來源序號\", \"群組\") VALUES (?, '', ?, ?, ?, '', ?, ?, ?, ?, ?, '') RETURNING \"序號\""),
      {kind, input.name, previous, input.date, ledgerWeekday(input.date), input.code, row.offset, row.balance,
       serial->toLongLong()});
  if (!rowSerial) return rowSerial.error();
  row.serial = rowSerial->toLongLong();
  // The place is worked out on the chain without the new row. By now the row carries its stored 序號
  // instead of the 0 it was built with.
  chain->insert(chain->begin() + static_cast<std::ptrdiff_t>(newRowPlace(*chain, input.date, kind)), row);
  if (auto s = storeChain(db, *chain, formats); !s) return s.error();
  if (auto s = tx.commit(); !s) return s.error();
  return PostedVoucher{serial->toLongLong(), *number, {}};
}

// Asked after a failed try has left its transaction uncommitted, so a match is a voucher stored by
// someone else.
Result<bool> receiptNumberTaken(db::Database& db, const QString& number) {
  auto n = db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"收付記錄\" WHERE \"收款單號\" = ?"), {number});
  if (!n) return n.error();
  return n->toInt() > 0;
}

}  // namespace

Result<PostedVoucher> PostReceiptOrPayment(db::Database& db, const VoucherInput& input, const AmountFormats& formats,
                                           const QDate& today, const QString& stationCode) {
  auto typed = typedAmounts(input);
  if (!typed) return typed.error();
  const double total = typed->amount + typed->allowance;
  // Written as !(total > 0) so that a total that is not a number is refused along with 0 and less.
  // Amounts of 500 and -500 would add up to 0 and stop here.
  if (!(total > 0) || input.code.isEmpty() || input.name.isEmpty()) return Error{DataError, MessageCaption, Icon::Stop};
  if (auto s = db::checkTypedTexts(QStringLiteral("收付記錄"), {{QStringLiteral("收款日期"), input.date},
                                                                {QStringLiteral("客戶代號"), input.code},
                                                                {QStringLiteral("客戶名稱"), input.name},
                                                                {QStringLiteral("承辦人"), input.handler}});
      !s)
    return s.error();

  // A number stored meanwhile by a station that took no lock is retried with the next one.
  for (int attempt = 1;; ++attempt) {
    QString tried;
    auto done = storeVoucher(db, input, *typed, formats, today, stationCode, tried);
    if (done) {
      // Read after the commit, so the voucher just stored counts. A failure here leaves nextNumber
      // empty but does not turn the stored voucher into an error.
      auto next = MakeReceiptNumber(db, today, stationCode);
      if (next) done->nextNumber = *next;  // a full day shows its refusal at the next store
      return done;
    }
    // Without a number, or with one that nobody else holds, the failure has another cause and a
    // new try would not help.
    if (tried.isEmpty() || attempt == ReceiptAttempts) return done.error();
    auto taken = receiptNumberTaken(db, tried);
    if (!taken || !*taken) return done.error();
  }
}

Result<DeleteOutcome> DeleteVoucher(db::Database& db, std::optional<qint64> voucherSerial, const AmountFormats& formats,
                                    const Ask& ask) {
  if (!voucherSerial) return DeleteOutcome::Cancelled;
  // The question comes before the transaction opens, so no lock is held while the operator thinks.
  if (!ask(DeleteVoucherAsk + QLatin1Char(' ') + QString::number(*voucherSerial), ConfirmCaption))
    return DeleteOutcome::Cancelled;

  db::Transaction tx(db);
  if (!tx.started()) return noTransaction(tx);
  if (auto s = db::execute(db, QStringLiteral("DELETE FROM \"收付記錄\" WHERE \"序號\" = ?"), {*voucherSerial}); !s)
    return s.error();
  auto link = db::exec(db,
                       QStringLiteral("SELECT \"序號\", \"原編號\" FROM \"收付累計\" "
                                      "WHERE \"來源序號\" = ? ORDER BY ") +
                           chainOrder(db),
                       {*voucherSerial});
  if (!link) return link.error();
  // Stands unless a linked row is found; the voucher's deletion is committed in either case.
  DeleteOutcome outcome = DeleteOutcome::LinkMissing;
  if (link->next()) {
    const qint64 row = link->value(0).toLongLong();
    const QString party = link->value(1).toString();
    // The values are copied out and the query closed before more statements run on the same
    // connection.
    link->finish();
    if (auto s = lockParties(db, {party}); !s) return s.error();
    if (auto s = removeChainRow(db, party, row, true, formats); !s) return s.error();
    outcome = DeleteOutcome::Deleted;
  }
  if (auto s = tx.commit(); !s) return s.error();
  return outcome;
}

}  // namespace tovak::ledger
