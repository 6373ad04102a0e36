/*
 * Keeps each party's running balance in 收付累計 consistent. Rows are read in one fixed order, by
 * partyChain, allChains or ChainReader, and ChainStore walks them forward, turning each 累計 into
 * the next row's 上期未付 and writing back only rows whose figures changed. The SQL order, the
 * row-value comparisons and the in-memory comparisons must agree, or a balance would be carried to
 * the wrong row. RechainLedgerBalances opens its own transaction and takes the party's lock; the
 * other writers here run inside the caller's. On the server ChainStore queues its updates, so
 * flush() has to follow the last store().
 */
#include "ledger/LedgerChain.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CodePointOrder.h"
#include "core/Numbers.h"
#include "core/RocDate.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/TypedText.h"
#include "ledger/LedgerLocks.h"

namespace tovak::ledger {
namespace {

// Chain keys compare in code-point order, as the database sorts them.
bool sortsAfter(const ChainRow& row, const QString& date, const QString& game) {
  // The game counts only when the dates are equal. A row equal in both gives false, which places a
  // new row after the stored ones like it.
  if (const int d = compareByCodePoint(row.date, date); d != 0) return d > 0;
  return compareByCodePoint(row.game, game) > 0;
}

bool isVoucherRow(const QString& game) { return game == ReceiptKind || game == PaymentKind; }

const QString& rowFormat(const QString& game, const AmountFormats& formats) {
  return isVoucherRow(game) ? formats.AmountFormat : formats.AmountFormatFine;
}

// Half the last decimal place a format keeps ("0.0": 0.05).
double halfUnit(const QString& pattern) {
  // Every character after the point counts as a decimal place: "0.00" gives 2 and 0.005, and a
  // pattern without a point gives 0 and 0.5.
  const qsizetype point = pattern.indexOf(QLatin1Char('.'));
  const int decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
  return 0.5 * std::pow(10.0, -decimals);
}

// The 累計 of a row rechained over `opening`. Its posting added amounts not yet rounded, which
// the row keeps only rounded: an amount that was a half (123.45 kept as 123.5) can give a sum
// rounded the other way where the balance's sign is not the amount's. Such a stored 累計
// stands; any other is formed again from the stored amounts.
double rechainedBalance(const ChainRow& row, double opening, const AmountFormats& formats) {
  const double amount = row.due + row.offset;
  const double balance = chainedBalance(row.game, opening, amount, formats);
  // A zero amount has no half to take back, so the plain sum is final.
  if (row.balance == balance || amount == 0) return balance;
  const double half = halfUnit(rowFormat(row.game, formats));
  // Moves the amount half a unit towards zero, to where a rounded-up half came from. With one
  // decimal, opening -200 and a stored 123.5: the plain sum is -76.5, but 123.45 gives -76.55,
  // rounded to -76.6. A stored -76.6 is therefore kept, while any other stored value is replaced
  // by -76.5.
  const double fromHalf = chainedBalance(row.game, opening, amount > 0 ? amount - half : amount + half, formats);
  return row.balance == fromHalf ? row.balance : balance;
}

// The first seven fields of a chain read; an empty amount reads 0.
ChainRow chainRow(const QSqlQuery& q) {
  return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
          q.value(4).toDouble(),   q.value(5).toDouble(), q.value(6).toDouble()};
}

}  // namespace

QString chainOrder(const db::Database& db) {
  const db::Dialect& d = db.dialect();
  // The serial settles ties of date and game, so the order is total and repeated reads give the
  // same chain.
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
  // Without keys only the amounts and the kind are read: the order comes from the database.
  const QString keyColumns = withKeys ? QStringLiteral("\"轉帳日期\", \"彩券別\"") : QStringLiteral("'', \"彩券別\"");
  // Read once, row by row: no cache of the whole ledger.
  auto rows = db::execForwardOnly(db, QStringLiteral("SELECT \"序號\", %1, \"上期未付\", \"應收應付\", \"沖銷金額\", "
                                                     "\"累計\", \"原編號\" FROM \"收付累計\" ORDER BY ")
                                              .arg(keyColumns) +
                                          chainOrder(db));
  if (!rows) return rows.error();
  // The rows are fetched while looping, so the query held in `rows` must outlive this reference.
  QSqlQuery& q = *rows;
  // The read is ordered across all parties at once; appending each row to its own party's vector
  // keeps that party's chain in order without a sort by code. Column 7 is the party code, after
  // the seven fields chainRow takes.
  QHash<QString, std::vector<ChainRow>> chains;
  while (q.next()) chains[q.value(7).toString()].push_back(chainRow(q));
  // next() returns false at the end and on a failure alike. Without this check a broken read would
  // pass for a shorter chain.
  if (q.lastError().isValid()) return db::queryError(db, q);
  return chains;
}

ChainKey ChainKey::newRow(const QString& date, const QString& game) {
  // The largest serial makes ChainReader::before count stored rows of the same date and game as
  // earlier, and ChainReader::from start at the first row beyond them.
  return {date, game, std::numeric_limits<qint64>::max()};
}

bool chainsBefore(const ChainKey& a, const ChainKey& b) {
  // UTF-8 bytes sort in code-point order. Comparing the QStrings directly would go by UTF-16
  // units, which puts characters beyond U+FFFF before those from U+E000 to U+FFFF.
  const QByteArray ad = a.date.toUtf8(), bd = b.date.toUtf8();
  if (ad != bd) return ad < bd;
  const QByteArray ag = a.game.toUtf8(), bg = b.game.toUtf8();
  if (ag != bg) return ag < bg;
  return a.serial < b.serial;
}

namespace {

// The columns stand in the positions chainRow reads, and the party code is the first placeholder,
// ahead of the three key values.
const QString ChainColumns = QStringLiteral(
    "SELECT \"序號\", \"轉帳日期\", \"彩券別\", \"上期未付\", \"應收應付\", \"沖銷金額\", \"累計\" "
    "FROM \"收付累計\" WHERE \"原編號\" = ? AND ");

// The chain's key as one row value, compared in the chain's order.
QString chainKeyValue(const db::Database& db) {
  const db::Dialect& d = db.dialect();
  // A row value compares its parts from left to right, so one comparison covers date, then game,
  // then serial. The parts must match chainOrder.
  return QStringLiteral("(%1, %2, \"序號\")")
      .arg(d.byCodePoint(QStringLiteral("\"轉帳日期\"")), d.byCodePoint(QStringLiteral("\"彩券別\"")));
}

QString chainOrderDescending(const db::Database& db) {
  const db::Dialect& d = db.dialect();
  // All three parts are reversed, so that a limit of one row returns the nearest row before the
  // key, not the party's first.
  return QStringLiteral("%1 DESC, %2 DESC, \"序號\" DESC")
      .arg(d.byCodePoint(QStringLiteral("\"轉帳日期\"")), d.byCodePoint(QStringLiteral("\"彩券別\"")));
}

// The chain's own kept statements bind their key as every statement does: a control character
// in a text is refused in words before it reaches the database.
Status bindKey(QSqlQuery& q, const QString& partyCode, const ChainKey& key) {
  const QVariantList values{partyCode, key.date, key.game, key.serial};
  if (auto s = db::checkBoundTexts(values); !s) return s;
  // Positional binding: the order of `values` is the order of the placeholders in both statements.
  for (const QVariant& v : values) q.addBindValue(v);
  return {};
}

}  // namespace

ChainReader::ChainReader(db::Database& db) : db_(db), before_(db.handle()), from_(db.handle()) {
  before_.setForwardOnly(true);
  from_.setForwardOnly(true);
  prepared_ =
      before_.prepare(ChainColumns + chainKeyValue(db) + QStringLiteral(" < (?, ?, CAST(? AS BIGINT)) ORDER BY ") +
                      chainOrderDescending(db) + db.dialect().limit(1)) &&
      from_.prepare(ChainColumns + chainKeyValue(db) + QStringLiteral(" >= (?, ?, CAST(? AS BIGINT)) ORDER BY ") +
                    chainOrder(db));
}

Result<std::optional<ChainRow>> ChainReader::before(const QString& partyCode, const ChainKey& key) {
  if (!prepared_) return db::queryError(db_, before_);
  if (auto s = bindKey(before_, partyCode, key); !s) return s.error();
  if (!before_.exec()) return db::queryError(db_, before_);
  std::optional<ChainRow> row;
  if (before_.next()) row = chainRow(before_);
  if (before_.lastError().isValid()) return db::queryError(db_, before_);
  // Releases the result but keeps the statement prepared, ready for the next party.
  before_.finish();
  return row;
}

Result<std::vector<ChainRow>> ChainReader::from(const QString& partyCode, const ChainKey& key) {
  if (!prepared_) return db::queryError(db_, from_);
  if (auto s = bindKey(from_, partyCode, key); !s) return s.error();
  if (!from_.exec()) return db::queryError(db_, from_);
  std::vector<ChainRow> rows;
  while (from_.next()) rows.push_back(chainRow(from_));
  if (from_.lastError().isValid()) return db::queryError(db_, from_);
  from_.finish();
  return rows;
}

double previousBalance(const std::optional<ChainRow>& before, const std::vector<ChainRow>& after,
                       const AmountFormats& formats) {
  // Stays 0 when the party has no rows on either side.
  double value = 0;
  if (before)
    value = before->balance;
  else if (!after.empty())
    value = after.front().opening;  // the new row becomes the first: it carries the opening
  return ThroughFormat(value, formats.AmountFormat);
}

size_t newRowPlace(const std::vector<ChainRow>& chain, const QString& date, const QString& game) {
  // Needs the chain in chain order, as the scan stops at the first row that sorts after. With two
  // rows of the same date and game followed by a later one, another row like the first two gets
  // place 2; with no later row the place is the chain's size.
  size_t at = 0;
  while (at < chain.size() && !sortsAfter(chain[at], date, game)) ++at;
  return at;
}

double previousBalance(const std::vector<ChainRow>& chain, const QString& date, const QString& game,
                       const AmountFormats& formats) {
  const size_t at = newRowPlace(chain, date, game);
  std::optional<ChainRow> before;
  if (at > 0) before = chain[at - 1];
  const std::vector<ChainRow> after(chain.begin() + static_cast<std::ptrdiff_t>(at), chain.end());
  return previousBalance(before, after, formats);
}

double chainedOpening(const QString& game, double previous, const AmountFormats& formats) {
  // The two roundings are not the same as one. If AmountFormat keeps no decimals and
  // AmountFormatFine keeps one, a previous 123.4 opens a draw row at 123, not 123.4.
  return ThroughFormat(ThroughFormat(previous, formats.AmountFormat), rowFormat(game, formats));
}

double chainedBalance(const QString& game, double opening, double amount, const AmountFormats& formats) {
  // Only the sum is rounded here; rounding the amount beforehand could change the result.
  return ThroughFormat(opening + amount, rowFormat(game, formats));
}

Status rechainParty(db::Database& db, const QString& partyCode, const AmountFormats& formats) {
  auto chain = partyChain(db, partyCode);
  if (!chain) return chain.error();
  return storeChain(db, *chain, formats);
}

Status storeChain(db::Database& db, const std::vector<ChainRow>& chain, const AmountFormats& formats) {
  ChainStore store(db);
  if (auto s = store.store(chain, formats); !s) return s;
  return store.flush();
}

Status removeChainRow(db::Database& db, const QString& partyCode, qint64 rowSerial, bool voucherRow,
                      const AmountFormats& formats) {
  // Read before the delete, while the row's own 上期未付 can still be had.
  auto chain = partyChain(db, partyCode);
  if (!chain) return chain.error();
  if (auto s = db::execute(db, QStringLiteral("DELETE FROM \"收付累計\" WHERE \"序號\" = ?"), {rowSerial}); !s)
    return s;
  ChainStart start;
  const auto at =
      std::find_if(chain->begin(), chain->end(), [rowSerial](const ChainRow& r) { return r.serial == rowSerial; });
  if (at != chain->end()) {
    // The opening is copied before erase, which invalidates the iterator. Say a first voucher has
    // opening 100, offset -30 and balance 70, and the next row adds 50: after the delete that row
    // opens at 100 and ends at 150. Had the first row been a draw row, the next would keep its
    // opening of 70.
    if (at == chain->begin() && voucherRow) start.opening = at->opening;
    chain->erase(at);
  }
  ChainStore store(db);
  if (auto s = store.store(*chain, formats, start); !s) return s;
  return store.flush();
}

namespace {
// Rows of one multi-row update on the server: three values each, well inside its limits.
constexpr int BatchRows = 500;

QString batchUpdate(int rows) {
  QStringList values;
  // The casts in the first row give the VALUES columns their types, and the plain placeholders of
  // the later rows follow them.
  values << QStringLiteral("(CAST(? AS BIGINT), CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION))");
  for (int i = 1; i < rows; ++i) values << QStringLiteral("(?, ?, ?)");
  return QStringLiteral(
             "UPDATE \"收付累計\" SET \"上期未付\" = v.o, \"累計\" = v.b FROM (VALUES %1) "
             "AS v(s, o, b) WHERE \"收付累計\".\"序號\" = v.s")
      .arg(values.join(QStringLiteral(", ")));
}
}  // namespace

ChainStore::ChainStore(db::Database& db) : db_(db), update_(db.handle()), batched_(!db.isEmbedded()) {
  prepared_ =
      update_.prepare(QStringLiteral("UPDATE \"收付累計\" SET \"上期未付\" = ?, \"累計\" = ? WHERE \"序號\" = ?"));
}

Status ChainStore::write(qint64 serial, double opening, double balance) {
  if (batched_) {
    // Nothing reaches the database yet. A serial should be queued once per batch, since UPDATE ...
    // FROM applies just one of several matching rows.
    pending_ << serial << opening << balance;
    // Three values a row, so a batch goes out at 1500 values, which is 500 rows.
    if (pending_.size() >= qsizetype{3} * BatchRows) return flush();
    return {};
  }
  // The single-row statement takes the serial last, unlike the queue, where it comes first.
  update_.addBindValue(opening);
  update_.addBindValue(balance);
  update_.addBindValue(serial);
  if (!update_.exec()) return db::queryError(db_, update_);
  return {};
}

Status ChainStore::flush() {
  if (pending_.isEmpty()) return {};
  QVariantList values;
  // Empties the queue before sending, so a batch that fails is not sent again by a later flush.
  values.swap(pending_);
  return db::execute(db_, batchUpdate(static_cast<int>(values.size() / 3)), values);
}

Status ChainStore::store(const std::vector<ChainRow>& chain, const AmountFormats& formats, const ChainStart& start) {
  if (chain.empty()) return {};
  if (!prepared_) return db::queryError(db_, update_);
  std::optional<double> running = start.running;
  bool first = true;
  for (const ChainRow& row : chain) {
    // The kept row is passed over unwritten, and its stored 累計 replaces whatever was being
    // carried. Zero means no row is kept.
    if (start.kept != 0 && row.serial == start.kept) {
      running = row.balance;
      first = false;
      continue;
    }
    double opening = row.opening;
    // A carried balance takes precedence over start.opening, which can apply only to the first
    // row. With neither, the row keeps its stored opening. For example, a first row ending at 100
    // followed by a row stored as opening 80, due 50, balance 130 rewrites the second as opening
    // 100, balance 150.
    if (running)
      opening = chainedOpening(row.game, *running, formats);
    else if (first && start.opening)
      opening = *start.opening;
    first = false;
    const double balance = rechainedBalance(row, opening, formats);
    running = balance;
    // Exact comparison works because stored and recomputed figures come through the same rounding;
    // a chain already in order causes no writes.
    if (opening == row.opening && balance == row.balance) continue;  // already chained
    if (auto s = write(row.serial, opening, balance); !s) return s;
  }
  return {};
}

Status RechainLedgerBalances(db::Database& db, const QString& partyCode, const AmountFormats& formats) {
  db::Transaction tx(db);
  if (!tx.started()) return noTransaction(tx);
  // Locks before the chain is read, so another station cannot change it between the read and the
  // update. The lock lasts as long as the transaction, which must therefore have begun.
  if (auto s = lockParties(db, {partyCode}); !s) return s;
  if (auto s = rechainParty(db, partyCode, formats); !s) return s;
  return tx.commit();
}

QString ledgerWeekday(const QString& rocDate) {
  const auto date = fromRocDate(rocDate);
  return date ? WeekdayText(*date) : QString();
}

Error noTransaction(const db::Transaction& tx) {
  // Call this only when tx.started() is false, as it takes the error out of the start status.
  Error e = tx.startStatus().error();
  e.icon = Icon::Stop;
  return e;
}

}  // namespace tovak::ledger
