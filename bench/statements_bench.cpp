// Speed of the ledger reports and the win/loss query on generated data. SQLite always;
// PostgreSQL when TOVAK_TEST_PG names a server.
//  - the win/loss grid of 50 chosen customers over 31 days, 100,000 bet rows, against a
//    bare SELECT of the same rows in the same run;
//  - one collections summary page of 1,000 parties with 200,000 ledger rows (< 250 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

#include <memory>

#include "BenchDb.h"
#include "BenchMain.h"
#include "core/RocDate.h"
#include "db/Query.h"
#include "statements/CollectionsPage.h"
#include "statements/WinLossGrid.h"

using namespace tovak;
using tovak::bench::BenchDb;
using tovak::bench::openBenchDb;

namespace {

constexpr int Customers = 50;
constexpr int Days = 31;
constexpr int Bets = 100000;
constexpr int Parties = 1000;
constexpr int LedgerRowsPerParty = 200;
const QDate FirstDay(2026, 12, 1);
const QString Games[] = {QStringLiteral("今彩539"), QStringLiteral("天天樂"), QStringLiteral("大樂透"),
                         QStringLiteral("六合彩")};

QString customer(int i) { return QStringLiteral("客%1").arg(i, 4, 10, QLatin1Char('0')); }

void fillBets(db::Database& db) {
  db::Transaction tx(db);
  QSqlQuery q(db.handle());
  q.prepare(
      QStringLiteral("INSERT INTO \"下注資料\" (\"客戶姓名\", \"時間\", \"種類\", \"下注金額\", "
                     "\"中獎金額\") VALUES (?, ?, ?, ?, ?)"));
  for (int i = 0; i < Bets; ++i) {
    for (const QVariant& v : QVariantList{customer(i % Customers), RocDate(FirstDay.addDays(i / Customers % Days)),
                                          Games[i % 4], 100 + i % 50, i % 9 ? 0 : 800})
      q.addBindValue(v);
    q.exec();
  }
  tx.commit();
}

void fillLedger(db::Database& db) {
  db::Transaction tx(db);
  QSqlQuery party(db.handle());
  party.prepare(QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\") VALUES (?, ?, '客戶')"));
  QSqlQuery row(db.handle());
  row.prepare(
      QStringLiteral("INSERT INTO \"收付累計\" (\"彩券別\", \"原編號\", \"原客戶\", \"轉帳日期\", "
                     "\"下注金額\", \"中獎金額\", \"應收應付\", \"上期未付\", \"累計\") "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (int p = 0; p < Parties; ++p) {
    const QString code = QStringLiteral("P%1").arg(p, 5, 10, QLatin1Char('0'));
    party.addBindValue(code);
    party.addBindValue(customer(p));
    party.exec();
    double balance = 0;
    for (int r = 0; r < LedgerRowsPerParty; ++r) {
      const double due = 100 + r % 7;
      for (const QVariant& v :
           QVariantList{Games[r % 4], code, customer(p), RocDate(FirstDay.addDays(p % 2 ? -2 * r : -r / 2)), 1000,
                        1000 - due, due, balance, balance + due})
        row.addBindValue(v);
      row.exec();
      balance += due;
    }
  }
  tx.commit();
}

// Made on first use, dropped before the program ends (connections cannot outlive Qt's SQL
// statics). [server][ledger]
std::unique_ptr<BenchDb> dbs[2][2];

db::Database* shared(benchmark::State& state, bool ledger) {
  auto& slot = dbs[state.range(0)][ledger];
  if (!slot) {
    slot = openBenchDb(state.range(0));
    if (slot) (ledger ? fillLedger : fillBets)(*slot->db);
  }
  if (!slot) state.SkipWithError("no PostgreSQL (TOVAK_TEST_PG)");
  return slot ? slot->db.get() : nullptr;
}

statements::WinLossQuery winLossQuery() {
  statements::WinLossQuery q;
  for (int i = 0; i < Customers; ++i) q.customers << customer(i);
  q.from = RocDate(FirstDay);
  q.to = RocDate(FirstDay.addDays(Days - 1));
  return q;  // every game
}

void BM_WinLossGrid(benchmark::State& state) {
  db::Database* db = shared(state, false);
  if (!db) return;
  const auto q = winLossQuery();
  for (auto _ : state)
    if (!statements::BuildWinLossGrid(*db, q)) state.SkipWithError("the build failed");
}

// The same rows in one query, read to the end.
void BM_WinLossBareSelect(benchmark::State& state) {
  db::Database* db = shared(state, false);
  if (!db) return;
  const auto q = winLossQuery();
  for (auto _ : state) {
    auto rows = db::exec(*db,
                         QStringLiteral("SELECT \"時間\", \"下注金額\", \"中獎金額\" FROM \"下注資料\" "
                                        "WHERE \"時間\" >= ? AND \"時間\" <= ? ORDER BY \"序號\""),
                         {q.from, q.to});
    if (!rows) state.SkipWithError("the select failed");
    double sum = 0;
    while (rows && rows->next()) sum += rows->value(1).toDouble() - rows->value(2).toDouble();
    benchmark::DoNotOptimize(sum);
  }
}

void BM_CollectionsPage(benchmark::State& state) {
  db::Database* db = shared(state, true);
  if (!db) return;
  // Even parties post every half day, odd ones every second day: on this date the even
  // ones have day rows and the odd ones a carried row.
  const QString date = RocDate(FirstDay.addDays(-51));
  for (auto _ : state) {
    auto page = statements::RenderCollectionsPage(*db, date, QStringLiteral("21"), QStringLiteral("0"));
    if (!page || page->parties() != statements::PartiesPerPage) state.SkipWithError("the page failed");
  }
}

}  // namespace

// Argument: 0 SQLite, 1 PostgreSQL.
BENCHMARK(BM_WinLossGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinLossBareSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectionsPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return tovak::bench::runBenchmarks(argc, argv, [] {
    for (auto& pair : dbs)
      for (auto& d : pair) d.reset();
  });
}
