/*
 * Deletes or copies the bets of a bet page, where a bet is two rows whose serials share a stem and
 * differ in the side mark at the end. Both commands test that the period is open for the login
 * before they touch a row, then do their writes inside one transaction. Lines are reduced to their
 * stems first, so naming either row of a bet reaches both. A customer login is held to its own
 * bets: the delete checks each stem, the copy replaces the party code it was given.
 */
#include "betting/SlipCommands.h"

#include <QSet>
#include <QSqlError>

#include "betting/BetSerials.h"
#include "betting/BettingOpen.h"
#include "betting/EntryPages.h"
#include "betting/EntryPeriods.h"
#include "betting/SlipPage.h"
#include "betting/StoredBets.h"
#include "core/Serials.h"
#include "db/Query.h"
#include "db/SchemaCatalog.h"

namespace tovak::betting {
namespace {

Error message(const QString& text) { return Error{text, QStringLiteral("訊息"), Icon::Stop}; }

// Counts the write even when no hook is set. The caller returns on a failed status before its
// commit, so a hook that fails on write 1 stops the command after its second statement.
Status afterWrite(SlipCommandContext& ctx, int& writes) {
  const int n = writes++;
  return ctx.afterWrite ? ctx.afterWrite(n) : Status();
}

// Looks at the customer row alone, since that row carries the customer's code. A stem with no such
// row counts as not owned.
Result<bool> ownsBet(SlipCommandContext& ctx, const QString& pair) {
  auto v =
      db::scalar(ctx.db, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"編號\" = ? AND \"客戶編號\" = ?"),
                 {pair + CustomerSide, ctx.login.LoginCustomerCode});
  if (!v) return v.error();
  return v->toInt() > 0;
}

// The columns a copy takes from its source row: positions 4 to 66 of 下注資料 but the
// prize results (18, 34 to 54) and the pages (59, 61), which the copy sets itself.
const QString& carriedColumns() {
  // Built once from the catalog and used for both the target and the source columns of the copy,
  // so the two lists cannot drift apart. The numbers are indexes into the catalog's column order:
  // inserting a column there shifts what is carried.
  static const QString list = [] {
    const db::TableDef* t = db::findTable(db::mainTables(), QStringLiteral("下注資料"));
    QStringList names;
    for (int pos = 4; pos <= 66 && pos < static_cast<int>(t->columns.size()); ++pos) {
      if (pos == 18 || (pos >= 34 && pos <= 54) || pos == 59 || pos == 61) continue;
      names << QLatin1Char('"') + t->columns[static_cast<size_t>(pos)].qname() + QLatin1Char('"');
    }
    return names.join(QStringLiteral(", "));
  }();
  return list;
}

}  // namespace

// The checks run from cheapest to most binding: open periods, the chosen period, the betting stop,
// then the question. The user is therefore not asked about a delete that would be refused.
DeleteSlipOutcome DeleteSlipBets(SlipCommandContext& ctx, const DeleteSlipInput& in) {
  DeleteSlipOutcome out;
  auto periods = LoadOpenPeriods(ctx.db, in.game, ctx.login);
  if (!periods) {
    out.message = periods.error();
    return out;
  }
  if (periods->empty()) return out;
  if (!findPeriod(*periods, in.period)) {
    out.message = message(QStringLiteral("請先建立開獎資料,並開通下注!"));
    return out;
  }
  if (auto s = checkBettingOpen(ctx.db, ctx.login, in.game, in.period); !s) {
    out.message = s.error();
    return out;
  }
  const QString question = in.wholePage ? QStringLiteral("確定刪除整頁資料(客戶,上組會同時刪除)")
                                        : QStringLiteral("確定刪除一筆資料(客戶,上組會同時刪除)");
  // Without an ask callback the delete counts as declined, and reload stays false because nothing
  // has been touched.
  if (!ctx.ask || !ctx.ask(question, QStringLiteral("確認"))) return out;
  // Set before the transaction starts, so the page is rebuilt after a failure as well as after a
  // success.
  out.reload = true;
  db::Transaction tx(ctx.db);
  if (!tx.started()) {
    out.message = tx.startStatus().error();
    return out;
  }
  int writes = 0, deleted = 0;
  for (const QString& serial : in.serials) {
    const QString pair = betPairSerial(serial);
    if (pair.isEmpty()) continue;
    // The ownership test has to come before the deletes, because it reads the customer row they
    // remove. A bet of another party is passed over without a message and the remaining serials
    // still go through.
    if (ctx.login.isCustomer()) {
      auto own = ownsBet(ctx, pair);
      if (!own) {
        out.message = own.error();
        return out;
      }
      if (!*own) continue;
    }
    for (const QString& side : {CustomerSide, UpperSide}) {
      auto q = db::exec(ctx.db, QStringLiteral("DELETE FROM \"下注資料\" WHERE \"編號\" = ?"), {pair + side});
      if (!q) {
        out.message = q.error();
        return out;
      }
      // Counts rows, not bets: a full pair adds 2, and a side that has no row adds 0 without being
      // an error.
      deleted += q->numRowsAffected();
      if (auto s = afterWrite(ctx, writes); !s) {
        out.message = s.error();
        return out;
      }
    }
  }
  if (auto s = tx.commit(); !s) {
    out.message = s.error();
    return out;
  }
  // Handed over only after the commit, so an outcome that carries an error reports 0 deleted rows.
  out.deleted = deleted;
  return out;
}

// Returns at the first failing check, and no transaction is opened until the source page has been
// read and found to hold rows. The target period must be open; the source period is tested only
// for a customer login, and only for being drawn.
Result<int> CopySlipPage(SlipCommandContext& ctx, const CopySlipInput& in) {
  if (in.targetPeriod.isEmpty()) return message(QStringLiteral("需輸入期別"));
  if (in.customerPage.isEmpty()) return message(QStringLiteral("需輸入客戶頁碼"));
  if (in.upperPage.isEmpty()) return message(QStringLiteral("需輸上組頁碼"));
  const auto customerPage = pageOfBox(in.customerPage), upperPage = pageOfBox(in.upperPage);
  if (!customerPage || !upperPage) return message(QStringLiteral("複製目的頁碼需為1至10000的整數"));
  auto periods = LoadOpenPeriods(ctx.db, in.game, ctx.login);
  if (!periods) return periods.error();
  const OpenPeriod* target = findPeriod(*periods, in.targetPeriod);
  if (!target) return message(QStringLiteral("無此期別,請先建立"));
  if (auto s = checkBettingOpen(ctx.db, ctx.login, in.game, in.targetPeriod); !s) return s.error();
  // A customer's bets of a drawn draw are settled: they are copied neither into another draw
  // nor out of it (their rises belong to its date).
  if (ctx.login.isCustomer()) {
    auto drawn = drawHasNumbers(ctx.db, in.game, in.period);
    if (!drawn) return drawn.error();
    if (*drawn) return message(DrawnRefusal);
  }
  // A customer copies its own page only.
  SlipPageKey source{in.game, in.period, ctx.login.isCustomer() ? ctx.login.LoginCustomerCode : in.code, in.page};
  auto rows = readSlipPageRows(ctx.db, source);
  if (!rows) return rows.error();
  if (rows->empty()) return message(QStringLiteral("無下注資料無法複製"));

  db::Transaction tx(ctx.db);
  if (!tx.started()) return tx.startStatus().error();
  // One statement a bet: both of its rows as they stand in the source period, the customer
  // row ("D") onto the customer page and the upper row onto the upper page.
  const QString insert =
      QStringLiteral(
          "INSERT INTO \"下注資料\" (\"編號\", \"頁碼\", \"後頁碼\", \"時間\", \"期別\", %1) "
          "SELECT CAST(? AS TEXT) || SUBSTR(\"編號\", 13, 1), "
          "CASE WHEN SUBSTR(\"編號\", 13, 1) = 'D' THEN CAST(? AS INTEGER) ELSE CAST(? AS INTEGER) END, "
          "CASE WHEN SUBSTR(\"編號\", 13, 1) = 'D' THEN CAST(? AS INTEGER) ELSE CAST(? AS INTEGER) END, ?, ?, %1 "
          "FROM \"下注資料\" WHERE \"期別\" = ? AND \"編號\" IN (?, ?) ORDER BY \"編號\"")
          .arg(carriedColumns());
  QSet<QString> copied;
  QString last;
  int writes = 0, stored = 0;
  for (const StoredBet& row : *rows) {
    const QString pair = betPairSerial(row.serial);
    // The statement copies both sides at once, so a stem met a second time would be stored twice
    // under another serial.
    if (pair.isEmpty() || copied.contains(pair)) continue;
    copied.insert(pair);
    // The first serial is taken under the lock the transaction keeps; the next ones follow it.
    auto serial = last.isEmpty() ? NextCopySerial(ctx.db, in.day, ctx.login.StationCode) : followingSerial(last);
    if (!serial) return serial.error();
    last = *serial;
    // The values follow the order of the question marks: the pages go in as customer, upper for 頁碼
    // and then upper, customer for 後頁碼. Swapping them would cross-link the two sides.
    auto q = db::exec(ctx.db, insert,
                      {*serial, *customerPage, *upperPage, *upperPage, *customerPage, target->drawDate, in.targetPeriod,
                       row.period, pair + CustomerSide, pair + UpperSide});
    if (!q) return q.error();
    stored += q->numRowsAffected();
    if (auto s = afterWrite(ctx, writes); !s) return s.error();
  }
  if (auto s = tx.commit(); !s) return s.error();
  return stored;
}

}  // namespace tovak::betting
