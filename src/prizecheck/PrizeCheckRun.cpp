#include "prizecheck/PrizeCheckRun.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

#include "core/CodePointOrder.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/TypedText.h"
#include "prizecheck/ComboRises.h"
#include "prizecheck/CustomerPricing.h"
#include "prizecheck/PostTotals.h"
#include "prizecheck/Reprice.h"
#include "prizecheck/ResultViews.h"

namespace tovak::prizecheck {
namespace {

PrizeCheckResult ended(RunEnd end, const QString& message, MessageIcon icon, const QString& caption) {
  PrizeCheckResult r;
  r.end = end;
  r.message = message;
  r.icon = icon;
  r.caption = caption;
  return r;
}

PrizeCheckResult failed(const RunFailure& f, int count, int checked) {
  PrizeCheckResult r = ended(RunEnd::Failed, f.message, f.icon, f.caption);
  r.betCount = count;
  r.betsChecked = checked;
  return r;
}

// The chosen draw among the game's listed draws.
struct DrawLookup {
  bool anyDraw = false;
  std::optional<DrawValues> draw;
};
Result<DrawLookup> findDraw(db::Database& db, const PrizeCheckInput& in) {
  QString sql = QStringLiteral(
                    "SELECT \"期別\", \"號碼一\", \"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\", \"號碼六\", "
                    "\"特別號\" FROM \"開獎號碼\" WHERE \"種類\" = ? ORDER BY %1 DESC, \"序號\" DESC")
                    .arg(db.dialect().byCodePoint(QStringLiteral("\"期別\"")));
  if (in.lastTenOnly) sql += db.dialect().limit(10);
  auto q = db::exec(db, sql, {gameName(in.game)});
  if (!q) return q.error();
  DrawLookup found;
  while (q->next()) {
    found.anyDraw = true;
    if (q->value(0).toString().trimmed() != in.period.trimmed()) continue;
    std::vector<QString> numbers;
    for (int i = 1; i <= 6; ++i) numbers.push_back(q->value(i).toString());
    found.draw = makeDrawValues(in.game, numbers, q->value(7).toString());
    break;
  }
  return found;
}

// Texts by code point, a null one after every other (the server's order of NULL).
int compareTexts(const QString& a, const QString& b) {
  if (a.isNull() || b.isNull()) return int(a.isNull()) - int(b.isNull());
  return compareByCodePoint(a, b);
}

// Puts the bets in the order of the read: by customer (for a whole draw), serial text and
// 序號. The order is found on indexes, and each row then moved once into place.
void sortAsRead(std::vector<BetRow>& bets, bool byCustomer) {
  std::vector<size_t> order(bets.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    const BetRow& a = bets[x];
    const BetRow& b = bets[y];
    if (byCustomer)
      if (const int c = compareTexts(a.customerCode, b.customerCode)) return c < 0;
    if (const int c = compareTexts(a.code, b.code)) return c < 0;
    return a.serial < b.serial;
  });
  std::vector<BetRow> sorted;
  sorted.reserve(bets.size());
  for (size_t i : order) sorted.push_back(std::move(bets[i]));
  bets = std::move(sorted);
}

Result<std::vector<BetRow>> loadBets(db::Database& db, const PrizeCheckInput& in) {
  QVariantList values{in.period, gameName(in.game)};
  QString where = QStringLiteral(" FROM \"下注資料\" WHERE \"期別\" = ? AND \"種類\" = ?");
  if (!in.customerCode.isEmpty()) {
    where += QStringLiteral(" AND \"客戶編號\" = ?");
    values << in.customerCode;
  }
  // Room for every row at once: a draw's rows are large, and growing a vector of them moved
  // them all again and again.
  auto count = db::scalar(db, QStringLiteral("SELECT COUNT(*)") + where, values);
  if (!count) return count.error();
  QString sql = QStringLiteral("SELECT ") + betRowColumns() + where;
  // The server sorts a draw's wide rows on disk, before it sends the first: it sends them as
  // it finds them, and they are put in the same order here.
  const bool sortHere = !db.isEmbedded();
  if (!sortHere)
    sql += in.customerCode.isEmpty()
               ? QStringLiteral(" ORDER BY %1, %2, \"序號\"")
                     .arg(db.dialect().byCodePoint(QStringLiteral("\"客戶編號\"")),
                          db.dialect().byCodePoint(QStringLiteral("\"編號\"")))
               : QStringLiteral(" ORDER BY %1, \"序號\"").arg(db.dialect().byCodePoint(QStringLiteral("\"編號\"")));
  // Read once, front to back.
  auto rows = db::ForwardRows::open(db, sql, values);
  if (!rows) return rows.error();
  std::vector<BetRow> bets;
  bets.reserve(static_cast<size_t>(std::max(0LL, count->toLongLong())));
  while (rows->next()) bets.push_back(readBetRow(*rows));
  if (rows->failure()) return *rows->failure();
  if (sortHere) sortAsRead(bets, in.customerCode.isEmpty());
  return bets;
}

}  // namespace

PrizeCheckResult RunPrizeCheck(const PrizeCheckInput& input, db::Database& db, engine::EngineState& engine,
                               const PrizeCheckProgress& progress) {
  // Every bet of the draw: its statements may take longer than a short command's; the
  // progress says the run is working.
  const db::LongJob job(db);
  const QString info = QStringLiteral("訊息");
  if (!input.customerCode.isEmpty())
    if (auto typed = db::checkCustomerCodeFilter(input.customerCode); !typed)
      return ended(RunEnd::Failed, typed.error().message, MessageIcon::Exclamation, typed.error().caption);
  auto draw = findDraw(db, input);
  if (!draw) return failed(databaseFailure(draw.error().message), 0, 0);
  if (!draw->anyDraw) return ended(RunEnd::NoDraws, {}, MessageIcon::None, {});
  // A draw whose numbers are not entered yet is refused before any bet is touched.
  if (!draw->draw || !drawIsComplete(*draw->draw))
    return ended(RunEnd::NotDrawn, QStringLiteral("本期尚未開獎"), MessageIcon::Exclamation, info);

  db::Transaction tx(db);
  if (!tx.started())
    return failed(databaseFailure(tx.startRefusal(QStringLiteral("無法開始交易,未對獎")).message), 0, 0);

  auto bets = loadBets(db, input);
  if (!bets) return failed(databaseFailure(bets.error().message), 0, 0);
  if (bets->empty()) {
    PrizeCheckResult r = ended(RunEnd::NoBets, QStringLiteral("本期無任何資料"), MessageIcon::Exclamation, info);
    if (input.customerCode.isEmpty()) {
      if (auto s = db::execute(db, QStringLiteral("DELETE FROM \"應收應付\" WHERE \"期別\" = ? AND \"種類\" = ?"),
                               {input.period, gameName(input.game)});
          !s)
        return failed(databaseFailure(s.error().message), 0, 0);
      if (auto s = tx.commit(); !s) return failed(databaseFailure(s.error().message), 0, 0);
      r.periodRowDeleted = true;
    }
    return r;
  }

  RunContext ctx;
  ctx.db = &db;
  ctx.engine = &engine;
  ctx.game = input.game;
  ctx.period = input.period;
  ctx.drawDate = input.drawDate;
  ctx.formats = input.formats;
  ctx.oneCustomer = !input.customerCode.isEmpty();
  ctx.draw = *draw->draw;
  const int count = static_cast<int>(bets->size());
  if (auto stop = loadRunTables(ctx)) return failed(*stop, count, 0);

  auto write =
      db::BulkStatement::prepareUpdate(db, QStringLiteral("下注資料"), writtenColumns(), QStringLiteral("序號"));
  if (!write) return failed(databaseFailure(write.error().message), count, 0);
  // On the embedded file the rows are stored after the last bet is checked: the check's own
  // reads (pricing, car rises) between the writes made both dearer, each read looking past
  // the pages the transaction had already set aside. The server takes them as the check goes.
  const int batch = db.isEmbedded() ? count : 1;
  int written = 0;  // bets whose rows are stored or set aside for the end
  // Rows given another stake or win are stored last. On the server an updated row stays on
  // its page only while the page has room, and only an update of no indexed column (the
  // amounts are index columns) writes no index entries there: the rows that can keep their
  // place take the room first.
  std::vector<const BetRow*> newAmounts;
  auto put = [&](const BetRow& bet, const CheckedValues& values) -> Stop {
    bindBetRow(**write, values, bet.serial);
    if (auto s = (*write)->run(); !s) return databaseFailure(s.error().message);
    return std::nullopt;
  };
  auto store = [&](int upTo) -> Stop {
    for (; written < upTo; ++written) {
      const BetRow& bet = (*bets)[static_cast<size_t>(written)];
      // A row that would get the values it holds is left alone.
      const CheckedValues values = checkedValues(bet);
      if (bet.stored && *bet.stored == values) continue;
      if (!bet.stored || !sameAmounts(*bet.stored, values))
        newAmounts.push_back(&bet);
      else if (auto stop = put(bet, values))
        return stop;
    }
    return std::nullopt;
  };
  int index = 0;
  for (BetRow& bet : *bets) {
    ++index;
    ctx.BetCheckNote = QStringLiteral("");
    bet.note = ctx.BetCheckNote;
    if (progress) progress(index, count, progressLabel(index, count, bet.customerCode));
    if (auto stop = LoadCustomerPricing(ctx, bet.customerCode)) return failed(*stop, count, index - 1);
    CollectComboRises(ctx, bet);
    if (auto stop = RepriceAndCheckBet(ctx, bet)) return failed(*stop, count, index - 1);
    if (index % batch == 0)
      if (auto stop = store(index)) return failed(*stop, count, written);
  }
  // Sent apart: the server takes the rows of one statement in an order of its own.
  if (!newAmounts.empty())
    if (auto s = (*write)->finish(); !s) return failed(databaseFailure(s.error().message), count, count);
  for (const BetRow* bet : newAmounts)
    if (auto stop = put(*bet, checkedValues(*bet))) return failed(*stop, count, count);
  if (auto s = (*write)->finish(); !s) return failed(databaseFailure(s.error().message), count, count);
  // A whole-draw run holds every row the totals add up.
  const Stop posted = ctx.oneCustomer ? PostPeriodTotals(db, input.game, input.period, input.formats)
                                      : PostPeriodTotals(db, input.game, input.period, input.formats, *bets);
  if (posted) return failed(*posted, count, count);
  if (auto s = tx.commit(); !s) return failed(databaseFailure(s.error().message), count, count);

  PrizeCheckResult r = ended(RunEnd::Done, QStringLiteral("對獎已經完成"), MessageIcon::Information, info);
  r.betCount = count;
  r.betsChecked = count;
  if (!ctx.oneCustomer) r.customerResults = customerResults(*bets);
  return r;
}

}  // namespace tovak::prizecheck
