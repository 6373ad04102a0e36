// Speed of the bet page: loading a page of 500 bets with their rule markers, and copying it
// to another period, against 100,000 bet rows of the period. SQLite on a temporary file;
// PostgreSQL too when TOVAK_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "BenchDb.h"
#include "betting/SlipCommands.h"
#include "betting/SlipPage.h"
#include "db/Query.h"

using namespace tovak;
using namespace tovak::betting;
using tovak::bench::BenchDb;

namespace {

// Measures reading and copying one page of bets that lies among many other rows of its period.
// open builds the table with a single generated insert, and both benchmarks call it before their
// timed loop. The load looks at the 500 customer rows, while the copy is expected to take their
// 500 upper rows along, so the row layout in open and the counts checked in the loops must change
// together.
constexpr int kRows = 100000;
constexpr int kPageBets = 500;

void must(const Status& s) {
  if (!s) throw std::runtime_error(s.error().message.toStdString());
}

// Rows 1-500: the customer rows of page 1 of C000; 501-1000 their upper rows on U01's
// page 1; the rest spread over 199 customers and 50 pages. Every bet a 連碰 with a rise
// note, every other one with the reduction mark.
std::unique_ptr<BenchDb> open(db::Profile profile) {
  auto b = bench::openBenchDb(profile == db::Profile::Server);
  if (!b) throw std::runtime_error("the benchmark database cannot be opened");
  must(db::execute(*b->db,
                   QStringLiteral("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"開通\", \"停止\") "
                                  "VALUES ('今彩539', '150101', '115/01/01', ?, ?), "
                                  "('今彩539', '150102', '115/01/02', ?, ?)"),
                   {true, false, true, false}));
  // The serial pads by adding 100000 and cutting the first digit: row 7 gives 251231A00007D, and
  // row 507 counts as 7 again and gives 251231A00007U, its upper row. Rows after 1000 spread over
  // C1 to C199 and pages 1 to 50, about ten rows to each customer's page. Keep the space after
  // each modulo sign, because arg would take i%2 for its second place marker and put 500 there.
  const QString sql =
      QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
          "INSERT INTO \"下注資料\" (\"編號\", \"時間\", \"期別\", \"種類\", \"連碰柱碰\", \"客戶編號\", \"頁碼\", "
          "\"後頁碼\", \"資料\", \"二星\", \"二星碰數\", \"三星\", \"三星碰數\", \"碰漲備註\", \"車漲\", \"下注金額\", "
          "\"上組姓名\") "
          "SELECT '251231A' || SUBSTR(CAST(100000 + CASE WHEN i > %2 AND i <= %3 THEN i - %2 ELSE i END AS TEXT), 2, "
          "5) "
          "|| CASE WHEN i > %2 AND i <= %3 THEN 'U' ELSE 'D' END, '115/01/01', '150101', '今彩539', '連碰', "
          "CASE WHEN i <= %2 THEN 'C000' WHEN i <= %3 THEN 'U01' ELSE 'C' || CAST(i % 199 + 1 AS TEXT) END, "
          "CASE WHEN i <= %3 THEN 1 ELSE i % 50 + 1 END, 1, '01,02,03,05,12,17,30', 10, 210, 5, 350, '12漲 5', "
          "CASE WHEN i % 2 = 0 THEN '降 倍' ELSE NULL END, 5600.5, '甲組' FROM n")
          .arg(kRows)
          .arg(kPageBets)
          .arg(2 * kPageBets);
  must(db::execute(*b->db, sql));
  return b;
}

// SkipWithError only marks the run and does not leave the function, so the caller has to return on
// true. Otherwise open would go on and throw for lack of a database.
bool skipped(benchmark::State& state, db::Profile profile) {
  if (profile == db::Profile::Server && qEnvironmentVariableIsEmpty("TOVAK_TEST_PG")) {
    state.SkipWithError("TOVAK_TEST_PG not set");
    return true;
  }
  return false;
}

void LoadPageOf500Bets(benchmark::State& state, db::Profile profile) {
  if (skipped(state, profile)) return;
  auto b = open(profile);
  SlipRuleLists rules;
  // Every generated bet holds 05, 12, 17 and 30, so each of the four lists shares a number with
  // every line of the page.
  rules.reductions = {QStringLiteral("17"), QStringLiteral("05,其餘")};
  rules.comboRises = {QStringLiteral("12,30"), QStringLiteral("05,33,其餘")};
  const SlipPageKey key{GameKind::Jin539, QStringLiteral("150101"), QStringLiteral("C000"), QStringLiteral("1")};
  const AmountFormats formats;
  for (auto _ : state) {
    auto page = LoadSlipPage(*b->db, key, rules, formats);
    if (!page || page->lines.size() != kPageBets) throw std::runtime_error("the page did not load");
    size_t calls = 0;
    // Expands each drawing into its calls as part of the measured time; the sum gives the
    // optimizer a result it must keep.
    for (const CellDrawing& d : page->drawings) calls += drawingCalls(d).size();
    benchmark::DoNotOptimize(calls);
  }
}

void CopyPageOf500Bets(benchmark::State& state, db::Profile profile) {
  if (skipped(state, profile)) return;
  auto b = open(profile);
  LoginState login;
  login.StationCode = QStringLiteral("B");
  SlipCommandContext ctx{*b->db, login, {}, {}};
  const CopySlipInput in{GameKind::Jin539,    QStringLiteral("150101"), QStringLiteral("C000"),
                         QStringLiteral("1"), QStringLiteral("150102"), QStringLiteral("7"),
                         QStringLiteral("2"), QDate(2026, 1, 2)};
  for (auto _ : state) {
    auto copied = CopySlipPage(ctx, in);
    // 500 customer rows and 500 upper rows make 1,000.
    if (!copied || *copied != 2 * kPageBets) throw std::runtime_error("the page was not copied");
  }
}

}  // namespace

BENCHMARK_CAPTURE(LoadPageOf500Bets, sqlite, db::Profile::Embedded)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadPageOf500Bets, postgres, db::Profile::Server)->Unit(benchmark::kMillisecond);
// Nothing clears the target page between passes, so a fixed count gives every run the same
// sequence of copies.
BENCHMARK_CAPTURE(CopyPageOf500Bets, sqlite, db::Profile::Embedded)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(CopyPageOf500Bets, postgres, db::Profile::Server)->Unit(benchmark::kMillisecond)->Iterations(5);
