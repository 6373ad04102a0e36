#include "ledger/DrawPosting.h"

#include <QHash>
#include <QSqlError>

#include "core/Numbers.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/TypedText.h"
#include "ledger/LedgerChain.h"
#include "ledger/LedgerLocks.h"

namespace tovak::ledger {
namespace {

std::vector<PartyTotal> readTotals(QSqlQuery& q) {
  std::vector<PartyTotal> out;
  while (q.next())
    out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                   q.value(4).toDouble()});
  return out;
}

// One party's result of the draw, a code in both lists or under two names added up.
std::vector<PartyTotal> byCode(const DrawPartyTotals& totals) {
  std::vector<PartyTotal> out;
  QHash<QString, size_t> at;
  for (const auto* list : {&totals.upper, &totals.customers}) {
    for (const PartyTotal& t : *list) {
      const auto it = at.constFind(t.code);
      if (it == at.constEnd()) {
        at.insert(t.code, out.size());
        out.push_back(t);
        continue;
      }
      PartyTotal& sum = out[*it];
      sum.due += t.due;
      sum.stake += t.stake;
      sum.wins += t.wins;
    }
  }
  return out;
}

// The draw rows posted before, by party code (the first one when there are several).
struct Posted {
  qint64 serial = 0;
  double opening = 0;  // 上期未付, kept
  QString date;        // 轉帳日期 as it stood
};

Result<QHash<QString, Posted>> readPosted(db::Database& db, const QString& game, const QString& period) {
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"原編號\", \"序號\", \"上期未付\", \"轉帳日期\" FROM \"收付累計\" "
                                   "WHERE \"彩券別\" = ? AND \"期別\" = ? ORDER BY \"序號\""),
                    {game, period});
  if (!q) return q.error();
  QHash<QString, Posted> posted;
  while (q->next()) {
    const QString code = q->value(0).toString();
    if (!posted.contains(code))
      posted.insert(code, {q->value(1).toLongLong(), q->value(2).toDouble(), q->value(3).toString()});
  }
  return posted;
}

// A party's draw row as carried, and where its chain changes from.
struct CarriedRow {
  qint64 serial = 0;
  ChainKey from;
};

// One draw's carry, party by party: its two statements, prepared once, and the chain around
// the draw's place (the row before it and the rows after).
class DrawCarry {
 public:
  DrawCarry(db::Database& db, const DrawChoice& draw, const AmountFormats& formats)
      : db_(db),
        draw_(draw),
        formats_(formats),
        game_(gameName(draw.game)),
        insert_(db.handle()),
        update_(db.handle()),
        weekday_(ledgerWeekday(draw.drawDate)),
        chain_(db),
        store_(db) {}

  Status prepare();
  // A party without a row of the draw: a new row at the draw's date.
  Result<CarriedRow> add(const PartyTotal& party);
  // A party with one: the row takes the totals and the draw's date, its opening kept.
  Result<CarriedRow> update(const PartyTotal& party, const Posted& kept);
  // The rows that follow the draw take its balance on.
  Status rechain(const QString& code, const CarriedRow& carried);
  Status flush() { return store_.flush(); }

 private:
  db::Database& db_;
  const DrawChoice& draw_;
  const AmountFormats& formats_;
  const QString game_;
  QSqlQuery insert_, update_;
  const QString weekday_;
  ChainReader chain_;
  ChainStore store_;
};

Status DrawCarry::prepare() {
  if (!insert_.prepare(
          QStringLiteral("INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原編號\", \"原客戶\", \"轉帳日期\", "
                         "\"開獎日期\", \"星期\", \"上期未付\", \"應收應付\", \"累計\", \"下注金額\", \"中獎金額\") "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING \"序號\"")))
    return db::queryError(db_, insert_);
  if (!update_.prepare(QStringLiteral("UPDATE \"收付累計\" SET \"轉帳日期\" = ?, \"應收應付\" = ?, \"累計\" = ?, "
                                      "\"下注金額\" = ?, \"中獎金額\" = ? WHERE \"序號\" = ?")))
    return db::queryError(db_, update_);
  return {};
}

Result<CarriedRow> DrawCarry::add(const PartyTotal& party) {
  const QString& fine = formats_.AmountFormatFine;
  const ChainKey place = ChainKey::newRow(draw_.drawDate, game_);
  auto before = chain_.before(party.code, place);
  if (!before) return before.error();
  std::vector<ChainRow> after;
  if (!*before) {
    // The new row becomes the party's first: it carries the opening of the row after it.
    auto rest = chain_.from(party.code, place);
    if (!rest) return rest.error();
    after = std::move(*rest);
  }
  const double opening = chainedOpening(game_, previousBalance(*before, after, formats_), formats_);
  const QVariantList values{game_,
                            draw_.period,
                            party.code,
                            party.name,
                            draw_.drawDate,
                            draw_.drawDate,
                            weekday_,
                            opening,
                            ThroughFormat(party.due, fine),
                            chainedBalance(game_, opening, party.due, formats_),
                            ThroughFormat(party.stake, fine),
                            ThroughFormat(party.wins, fine)};
  if (auto s = db::checkBoundTexts(values); !s) return s.error();
  for (const QVariant& v : values) insert_.addBindValue(v);
  if (!insert_.exec() || !insert_.next()) return db::queryError(db_, insert_);
  const qint64 serial = insert_.value(0).toLongLong();
  insert_.finish();
  return CarriedRow{serial, {draw_.drawDate, game_, serial}};
}

Result<CarriedRow> DrawCarry::update(const PartyTotal& party, const Posted& kept) {
  const QString& fine = formats_.AmountFormatFine;
  const QVariantList values{draw_.drawDate,
                            ThroughFormat(party.due, fine),
                            chainedBalance(game_, kept.opening, party.due, formats_),
                            ThroughFormat(party.stake, fine),
                            ThroughFormat(party.wins, fine),
                            kept.serial};
  if (auto s = db::checkBoundTexts(values); !s) return s.error();
  for (const QVariant& v : values) update_.addBindValue(v);
  if (!update_.exec()) return db::queryError(db_, update_);
  // A draw whose date moved leaves its old place too: the chain changes from the earlier.
  CarriedRow carried{kept.serial, {draw_.drawDate, game_, kept.serial}};
  const ChainKey old{kept.date, game_, kept.serial};
  if (chainsBefore(old, carried.from)) carried.from = old;
  return carried;
}

Status DrawCarry::rechain(const QString& code, const CarriedRow& carried) {
  auto rows = chain_.from(code, carried.from);
  if (!rows) return rows.error();
  ChainStart start{std::nullopt, std::nullopt, carried.serial};
  if (!rows->empty() && rows->front().serial != carried.serial) {
    auto before = chain_.before(code, carried.from);
    if (!before) return before.error();
    if (*before) start.running = (*before)->balance;
  }
  return store_.store(*rows, formats_, start);
}

}  // namespace

Result<QSqlQuery> partyTotalsQuery(db::Database& db, GameKind game, const QString& period, bool upperSide) {
  const QString due =
      upperSide ? QStringLiteral("\"中獎金額\" - \"下注金額\"") : QStringLiteral("\"下注金額\" - \"中獎金額\"");
  const QString sides =
      upperSide ? QStringLiteral("\"上下組\" = '上組'") : QStringLiteral("\"上下組\" IN ('客戶', '代理')");
  const QString sql =
      QStringLiteral(
          "SELECT \"客戶編號\", \"客戶姓名\", SUM(COALESCE(%1, 0)) AS \"應收應付\", "
          "SUM(COALESCE(\"下注金額\", 0)) AS \"下注金額\", SUM(COALESCE(\"中獎金額\", 0)) AS \"中獎金額\" "
          "FROM \"下注資料\" WHERE \"期別\" = ? AND \"種類\" = ? AND %2 "
          "GROUP BY \"客戶編號\", \"客戶姓名\" ORDER BY %3, %4")
          .arg(due, sides, db.dialect().byCodePoint(QStringLiteral("\"客戶編號\"")),
               db.dialect().byCodePoint(QStringLiteral("\"客戶姓名\"")));
  return db::exec(db, sql, {period, gameName(game)});
}

Result<DrawPartyTotals> LoadDrawPartyTotals(db::Database& db, GameKind game, const QString& period) {
  DrawPartyTotals totals;
  auto upper = partyTotalsQuery(db, game, period, true);
  if (!upper) return upper.error();
  totals.upper = readTotals(*upper);
  auto customers = partyTotalsQuery(db, game, period, false);
  if (!customers) return customers.error();
  totals.customers = readTotals(*customers);
  return totals;
}

Result<PostingCounts> PostDrawToLedger(db::Database& db, const DrawChoice& draw, const AmountFormats& formats,
                                       const std::function<void()>& afterParty) {
  PostingCounts counts;
  if (draw.period.isEmpty()) return counts;  // no draw chosen: nothing to carry
  const QString game = gameName(draw.game);

  db::Transaction tx(db);
  if (!tx.started()) return noTransaction(tx);
  // Before what is posted is read: a second station carrying the draw waits, then updates.
  if (auto s = lockDraw(db, game, draw.period); !s) return s.error();
  auto totals = LoadDrawPartyTotals(db, draw.game, draw.period);
  if (!totals) return totals.error();

  auto posted = readPosted(db, game, draw.period);
  if (!posted) return posted.error();
  const std::vector<PartyTotal> parties = byCode(*totals);
  QStringList codes;
  for (const PartyTotal& party : parties) codes << party.code;
  // The carried parties' later rows are rechained: no other command may move them meanwhile.
  if (auto s = lockParties(db, codes); !s) return s.error();

  DrawCarry carry(db, draw, formats);
  if (auto s = carry.prepare(); !s) return s.error();
  for (const PartyTotal& party : parties) {
    const db::AnswerWait wait(db);  // every statement of the party's carry
    const auto it = posted->constFind(party.code);
    const bool isNew = it == posted->constEnd();
    auto carried = isNew ? carry.add(party) : carry.update(party, *it);
    if (!carried) return carried.error();
    ++(isNew ? counts.added : counts.updated);
    if (auto s = carry.rechain(party.code, *carried); !s) return s.error();
    if (afterParty) afterParty();
  }
  if (auto s = carry.flush(); !s) return s.error();
  if (auto s = tx.commit(); !s) return s.error();
  return counts;
}

}  // namespace tovak::ledger
