// Speed of the two long ledger passes against bare passes doing the same reads and writes
// in one transaction: carrying a draw of 100,000 bets of 2,000 parties, and recomputing
// 2,000 parties of 50 rows. SQLite always; PostgreSQL when TOVAK_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

#include "db/Query.h"
#include "db/Schema.h"
#include "BenchDb.h"
#include "BenchMain.h"
#include "ledger/Corrections.h"
#include "ledger/DrawPosting.h"

using namespace tovak;
using tovak::bench::BenchDb;
using tovak::bench::openBenchDb;

namespace {

// Times 50 this gives 100,000 bets in one database and 100,000 ledger rows in the other.
// BM_CarryDraw also compares its result with this number.
constexpr int Parties = 2000;
constexpr int BetsPerParty = 50;
constexpr int RowsPerParty = 50;
const QString Period = QStringLiteral("130519");

// Pads to five digits, so 42 becomes "P00042" and sorting the codes as text gives the same order
// as sorting by number.
QString code(int i) { return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')); }

std::unique_ptr<BenchDb> openDb(bool server) { return openBenchDb(server); }

// Every tenth party is 上組, 200 of the 2,000, and the others are 客戶, so both reads of the bare
// carry find rows.
void fillBets(db::Database& db) {
  db::Transaction tx(db);
  QSqlQuery q(db.handle());
  q.prepare(
      QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"期別\", \"種類\", \"上下組\", \"客戶編號\", "
                     "\"客戶姓名\", \"下注金額\", \"中獎金額\") VALUES (?, ?, '今彩539', ?, ?, ?, ?, ?)"));
  int n = 0;
  for (int p = 0; p < Parties; ++p)
    for (int b = 0; b < BetsPerParty; ++b) {
      // The values must follow the column order of the insert. Stakes run from 100 to 149, and a
      // win of 250 falls on b = 0, 7, ..., 49, which is 8 of a party's 50 bets.
      for (const QVariant& v : QVariantList{QString::number(++n), Period, QString(p % 10 ? "客戶" : "上組"), code(p),
                                            QStringLiteral("名%1").arg(p), 100 + b, b % 7 ? 0 : 250})
        q.addBindValue(v);
      q.exec();
    }
  tx.commit();
}

// Dates rise with r within a party: r = 0 to 27 gives 112/01/01 to 112/01/28, and r = 28 to 49
// gives 112/02/01 to 112/02/22.
void fillLedger(db::Database& db) {
  db::Transaction tx(db);
  QSqlQuery q(db.handle());
  q.prepare(
      QStringLiteral("INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原編號\", \"原客戶\", "
                     "\"轉帳日期\", \"應收應付\", \"沖銷金額\") VALUES (?, ?, ?, ?, ?, ?, ?)"));
  for (int p = 0; p < Parties; ++p)
    for (int r = 0; r < RowsPerParty; ++r) {
      // Rows 4, 9, ..., 49 are vouchers, 10 of each party's 50. Row 3 is a game row of period
      // 120003 with a charge of 103.4, while row 4 is a 收款 without a period that offsets -300.
      const bool voucher = r % 5 == 4;
      for (const QVariant& v :
           QVariantList{QString(voucher ? "收款" : "今彩539"), voucher ? QString() : QString::number(120000 + r),
                        code(p), QStringLiteral("名%1").arg(p),
                        QStringLiteral("112/%1/%2")
                            .arg(1 + r / 28, 2, 10, QLatin1Char('0'))
                            .arg(1 + r % 28, 2, 10, QLatin1Char('0')),
                        voucher ? 0.0 : 100.4 + r, voucher ? -300.0 : 0.0})
        q.addBindValue(v);
      q.exec();
    }
  tx.commit();
}

// Made on first use, dropped before the program ends (connections cannot outlive Qt's SQL
// statics).
std::unique_ptr<BenchDb> dbs[2][2];

// Bets and ledger rows live in separate slots, so clearLedger in the carry benchmarks does not
// touch the rows the recompute benchmarks work on.
BenchDb* shared(bool server, bool ledger) {
  auto& slot = dbs[server][ledger];
  if (!slot) {
    slot = openDb(server);
    // Filled only when newly opened, so later benchmarks reuse the rows. If opening gave nothing,
    // the slot stays empty, the caller gets null and the next call tries again.
    if (slot) (ledger ? fillLedger : fillBets)(*slot->db);
  }
  return slot.get();
}

// Runs pass once per iteration on the shared database, after reset (not timed).
template <class Reset, class Pass>
void timedPasses(benchmark::State& state, bool ledgerRows, Reset reset, Pass pass) {
  // The benchmark argument turns into the server flag, 0 for false and 1 for true.
  BenchDb* b = shared(state.range(0), ledgerRows);
  if (!b) return state.SkipWithError("no PostgreSQL (TOVAK_TEST_PG)");
  for (auto _ : state) {
    // The reset has to run before every pass, because the previous pass changed the rows, but its
    // cost must stay out of the result.
    state.PauseTiming();
    reset(*b->db);
    state.ResumeTiming();
    if (!pass(*b->db)) state.SkipWithError("the pass failed");
  }
}

// With the ledger emptied, each carry has to add every party again, which the count check in
// BM_CarryDraw depends on.
void clearLedger(db::Database& db) { db::execute(db, QStringLiteral("DELETE FROM \"收付累計\"")); }

void BM_CarryDraw(benchmark::State& state) {
  timedPasses(state, false, clearLedger, [&](db::Database& db) {
    auto r = ledger::PostDrawToLedger(db, {GameKind::Jin539, Period, "113/05/19"}, {});
    // The pass counts as done only if the posting succeeded and added exactly one entry for each
    // of the 2,000 parties.
    return r && r->added == Parties;
  });
}

// The same grouped reads and as many inserts, in one transaction, with nothing else.
void BM_CarryDrawBare(benchmark::State& state) {
  timedPasses(state, false, clearLedger, [&](db::Database& db) {
    db::Transaction tx(db);
    QSqlQuery insert(db.handle());
    insert.prepare(
        QStringLiteral("INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原編號\", \"原客戶\", "
                       "\"應收應付\", \"下注金額\", \"中獎金額\") VALUES ('今彩539', ?, ?, ?, ?, ?, ?)"));
    // One grouped read for the upper parties and one for the rest, both inside the same
    // transaction as the inserts.
    for (bool upper : {true, false}) {
      auto q = ledger::partyTotalsQuery(db, GameKind::Jin539, Period, upper);
      while (q->next()) {
        // The period and the five columns of the query fill the six placeholders in order; the
        // game name is already written into the statement.
        for (const QVariant& v : QVariantList{Period, q->value(0), q->value(1), q->value(2), q->value(3), q->value(4)})
          insert.addBindValue(v);
        insert.exec();
      }
    }
    return tx.commit().ok();
  });
}

// The same codes fillLedger wrote, so the recompute covers every party in the ledger.
QStringList allCodes() {
  QStringList codes;
  for (int p = 0; p < Parties; ++p) codes << code(p);
  return codes;
}

// Sets both balances to 0, so each pass starts from the same rows and not from the balances the
// previous pass wrote.
void staleBalances(db::Database& db) {
  db::execute(db, QStringLiteral("UPDATE \"收付累計\" SET \"上期未付\" = 0, \"累計\" = 0"));
}

void BM_Recompute(benchmark::State& state) {
  const QStringList codes = allCodes();
  timedPasses(state, true, staleBalances,
              [&](db::Database& db) { return ledger::RecomputeAllBalances(db, codes, {}).ok(); });
}

// Reads every row and writes both balances back, row by row, in one transaction.
void BM_RecomputeBare(benchmark::State& state) {
  timedPasses(state, true, staleBalances, [&](db::Database& db) {
    db::Transaction tx(db);
    // The running sum depends on this order. The row number comes last to settle ties between rows
    // of the same party, date and game.
    auto q = db::exec(db, QStringLiteral("SELECT \"序號\", \"應收應付\", \"沖銷金額\" FROM \"收付累計\" "
                                         "ORDER BY \"原編號\", \"轉帳日期\", \"彩券別\", \"序號\""));
    QSqlQuery update(db.handle());
    update.prepare(QStringLiteral("UPDATE \"收付累計\" SET \"上期未付\" = ?, \"累計\" = ? WHERE \"序號\" = ?"));
    double running = 0;
    while (q->next()) {
      // The first row has a charge of 100.4 and gets 0 and 100.4; the second has 101.4 and gets
      // 100.4 and 201.8. The old sum must be bound before running moves on.
      const double next = running + q->value(1).toDouble() + q->value(2).toDouble();
      update.addBindValue(running);
      update.addBindValue(next);
      update.addBindValue(q->value(0));
      update.exec();
      running = next;
    }
    return tx.commit().ok();
  });
}

}  // namespace

// Argument: 0 SQLite, 1 PostgreSQL.
BENCHMARK(BM_CarryDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CarryDrawBare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Recompute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecomputeBare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A main of its own, so that the cleanup below can be handed to runBenchmarks.
int main(int argc, char** argv) {
  return tovak::bench::runBenchmarks(argc, argv, [] {
    // Closes the databases here instead of leaving them to the destruction of statics. Resetting a
    // slot that was never opened, such as a server slot without PostgreSQL, does nothing.
    for (auto& pair : dbs)
      for (auto& d : pair) d.reset();
  });
}
