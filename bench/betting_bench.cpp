// Opening the bet entry screen's logic (party data, open periods, party lists with their
// highest pages) on 10,000 parties and 100,000 bets of the period. SQLite always;
// PostgreSQL when TOVAK_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

#include "betting/EntryParties.h"
#include "betting/EntryPeriods.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "BenchDb.h"

using namespace tovak;
using tovak::bench::BenchDb;
using tovak::bench::openBenchDb;

namespace {

// Times three loads and the list build that follows them, against one filled database per backend.
// openDb creates and fills that database, shared keeps it for later runs, and BM_OpenEntryScreen
// fetches it before its timed loop, so filling is never measured. All runs see the same rows, so a
// benchmark added here that writes to them would change what the next run measures.
constexpr int Parties = 10000, Bets = 100000;
const QString Period = QStringLiteral("130105");

QString code(int i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); }

std::unique_ptr<BenchDb> openDb(bool server) {
  auto b = openBenchDb(server);
  if (!b) return nullptr;
  db::Transaction tx(*b->db);
  QSqlQuery q(b->db->handle());
  q.prepare(QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"群組\") VALUES (?, ?, ?, ?)"));
  for (int i = 0; i < Parties; ++i) {
    q.addBindValue(code(i));
    q.addBindValue(QStringLiteral("客戶%1").arg(i));
    q.addBindValue(i % 10 ? QStringLiteral("客戶") : QStringLiteral("上組"));
    q.addBindValue(i % 3 ? QStringLiteral("A,B") : QStringLiteral("C"));
    q.exec();
  }
  q.prepare(QStringLiteral(
      "INSERT INTO \"下注資料\" (\"種類\", \"期別\", \"客戶編號\", \"頁碼\") VALUES ('今彩539', ?, ?, ?)"));
  for (int i = 0; i < Bets; ++i) {
    q.addBindValue(Period);
    q.addBindValue(code(i % Parties));
    // Each party gets ten bets on ten different pages. C00000 has bets 0, 10000 up to 90000, and
    // as 10000 % 13 is 3, their pages run 1, 4, 7, 10, 13, 3, 6, 9, 12, 2: highest 13.
    q.addBindValue(1 + i % 13);
    q.exec();
  }
  // Counts down as plain numbers, 130105 to 129906, which gives 200 distinct periods.
  for (int d = 0; d < 200; ++d)
    db::execute(*b->db,
                QStringLiteral("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"開通\", \"外部開通\") "
                               "VALUES ('今彩539', ?, '113/01/05', ?, ?)"),
                {QString::number(130105 - d), true, true});
  tx.commit();
  // Runs after the commit, so the planner's statistics describe the filled tables.
  QSqlQuery(b->db->handle()).exec(QStringLiteral("ANALYZE"));
  return b;
}

BenchDb* shared(bool server) {
  static std::unique_ptr<BenchDb> dbs[2];
  // Remembers a failed attempt too, so a missing server is tried once and later runs get null at
  // once.
  static bool tried[2] = {false, false};
  if (!tried[server]) {
    tried[server] = true;
    dbs[server] = openDb(server);
  }
  return dbs[server].get();
}

// Arg 0: SQLite, 1: PostgreSQL. Arg 2 in the name: the group login.
void BM_OpenEntryScreen(benchmark::State& state) {
  BenchDb* b = shared(state.range(0) == 1);
  if (!b) return state.SkipWithError("no PostgreSQL (TOVAK_TEST_PG)");
  LoginState login;
  if (state.range(1)) login.UserGroup = QStringLiteral("A");
  for (auto _ : state) {
    auto parties = betting::LoadEntryParties(*b->db, login);
    auto periods = betting::LoadOpenPeriods(*b->db, GameKind::Jin539, login);
    auto pages = betting::LoadHighestPages(*b->db, GameKind::Jin539, Period);
    if (!parties || !periods || !pages) return state.SkipWithError("a load failed");
    auto lists = betting::BuildPartyLists(*parties, *pages);
    benchmark::DoNotOptimize(lists);
  }
}

}  // namespace

BENCHMARK(BM_OpenEntryScreen)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
