// Speed of posting combination bets: 10,000 bets through the place-bet command, a mix of
// flat four-number bets under two 碰漲 rules, column bets, chained-column bets and 全車 bets
// under 車漲 rules, customer and upper row each. SQLite on a temporary file; PostgreSQL too
// when TOVAK_TEST_PG names a server. Beside it, the writers alone on the same bets (rise
// steps, tallies, rows; no database), so the database's share is the difference.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "BenchDb.h"
#include "betting_posting.h"
#include "betting/BetTextGrammar.h"
#include "betting/CombinationWriters.h"
#include "betting/PlaceBet.h"
#include "db/Query.h"

using namespace tovak;
using tovak::bench::BenchDb;
using tovak::bench::openBenchDb;
using tovak::bench::postBets;
using tovak::bench::postingInput;
using namespace tovak::betting;

namespace {

// Measures combination bets twice: posted through the whole command into a database, and priced by
// the writers alone. Both runs draw their bets from betOf, which derives text and amounts from the
// bet's index, so the two times compare like with like. open prepares the parties, the draw and
// the rise rules; its codes, period and date must agree with postingInput and with the sides
// filled in WritersAlone. A failed setup throws, while a failed bet marks the run as skipped with
// its message.
constexpr int kBets = 10000;

void must(const Status& s) {
  if (!s) throw std::runtime_error(s.error().message.toStdString());
}

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Bet i of the mix: its tab, its text and its amounts.
void betOf(int i, PlaceBetInput& in) {
  // Runs from 1 to 30, so the highest number in a text is 37 (30 + 7). Together with i % 4 the mix
  // repeats every 60 bets. Bets 0 to 3 read 01,02,03,04 then 02,03+04,05+06 then 03,04,05-06 then
  // 04,11.
  const int a = i % 30 + 1;
  // The caller reuses one input for all bets. Without this reset, the four-star amount of bet 0
  // would still stand in bet 1, which sets only two and three stars.
  in.customerAmounts = {};
  switch (i % 4) {
    case 0:
      in.tab = Stars;
      in.text = QStringList{two(a), two(a + 1), two(a + 2), two(a + 3)}.join(QLatin1Char(','));
      in.customerAmounts[box::TwoStar] = QStringLiteral("10");
      in.customerAmounts[box::ThreeStar] = QStringLiteral("5");
      in.customerAmounts[box::FourStar] = QStringLiteral("2");
      break;
    case 1:
      in.tab = Stars;
      in.text = two(a) + QLatin1Char(',') + two(a + 1) + QLatin1Char('+') + two(a + 2) + QLatin1Char(',') + two(a + 3) +
                QLatin1Char('+') + two(a + 4);
      in.customerAmounts[box::TwoStar] = QStringLiteral("3");
      in.customerAmounts[box::ThreeStar] = QStringLiteral("2");
      break;
    case 2:
      in.tab = Stars;
      in.text = two(a) + QLatin1Char(',') + two(a + 1) + QLatin1Char(',') + two(a + 2) + QLatin1Char('-') + two(a + 3);
      in.customerAmounts[box::ThreeStar] = QStringLiteral("10");
      break;
    default:
      in.tab = FullCar;
      in.text = two(a) + QLatin1Char(',') + two(a + 7);
      in.customerAmounts[box::FullCarTab] = QStringLiteral("1");
  }
}

std::unique_ptr<BenchDb> open(db::Profile profile) {
  auto b = openBenchDb(profile == db::Profile::Server);
  if (!b) throw std::runtime_error("the benchmark database cannot be opened");
  // Measures the write-ahead journal; the product keeps the default.
  if (profile == db::Profile::Embedded && qEnvironmentVariableIsSet("TOVAK_BENCH_SQLITE_WAL")) {
    must(db::execute(*b->db, QStringLiteral("PRAGMA journal_mode = WAL")));
    // In write-ahead mode NORMAL syncs at checkpoints and not at each commit, which matters here
    // because commits are part of the measured time.
    must(db::execute(*b->db, QStringLiteral("PRAGMA synchronous = NORMAL")));
  }
  must(db::execute(
      *b->db, QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"二星\", \"三星\", \"四星\", "
                             "\"全車\", \"二星A\", \"三星A\", \"四星A\", \"全車A\") VALUES "
                             "('C001', '王', '客戶', 100, 100, 100, 100, 0.8, 0.75, 0.7, 0.8), "
                             "('U01', '上', '上組', 90, 90, 90, 90, 0.9, 0.85, 0.8, 0.7)")));
  must(db::execute(*b->db,
                   QStringLiteral("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"開通\", \"停止\") "
                                  "VALUES ('今彩539', '115001', '115/01/02', ?, ?)"),
                   {true, false}));
  // Dated as the draw, the date WritersAlone asks loadCombinationRules for. The first rule names
  // both parties, the second only the customer, so the two sides of a bet do not meet the same
  // rules.
  must(
      db::execute(*b->db, QStringLiteral("INSERT INTO \"碰漲\" (\"生效日期\", \"種類\", \"號碼\", \"有效\", \"漲價2\", "
                                         "\"漲價3\", \"漲價4\") VALUES "
                                         "('115/01/02', '今彩539', '01,02,03,04,05,06,07,08,09,10', ';C001,王;U01,上', "
                                         "'1', '2', '3'), "
                                         "('115/01/02', '今彩539', '11,12,其餘', ';C001,王', '0.5', '1', '1.5')")));
  // Of the 15 different 全車 texts in the mix, three hold a number listed here: 12,19 and 20,27 and
  // 30,37. The first number of such a text is always even and the second is at least 09, so 05 and
  // 07 never occur.
  must(db::execute(*b->db,
                   QStringLiteral("INSERT INTO \"車漲\" (\"生效日期\", \"種類\", \"號碼\", \"有效\", \"漲價\", "
                                  "\"固定價\", \"開始頁\", \"結束頁\") VALUES "
                                  "('115/01/02', '今彩539', '05,12,20', ';C001,王;U01,上', '0.2', NULL, NULL, NULL), "
                                  "('115/01/02', '今彩539', '07,30', ';C001,王', NULL, '1.2', '1', '5')")));
  return b;
}

void PostTenThousandCombinationBets(benchmark::State& state, db::Profile profile) {
  postBets(state, profile, kBets, open, betOf);
}

// The writers alone: both sides of every bet priced and turned into rows, the day's rules
// already read.
void WritersAlone(benchmark::State& state) {
  auto b = open(db::Profile::Embedded);
  auto rules = loadCombinationRules(*b->db, QStringLiteral("115/01/02"), GameKind::Jin539);
  // Must come before the loop takes the address of the rules, since a failed load has no value to
  // point to. The rules also have to outlive every input built below.
  must(rules.status());
  engine::EngineState engine;
  SidePosting sides[2];
  const char* codes[] = {"C001", "U01"};
  const char* names[] = {"王", "上"};
  for (int s = 0; s < 2; ++s) {
    sides[s].serial = QStringLiteral("260102A00001D");
    sides[s].drawDate = QStringLiteral("115/01/02");
    sides[s].period = QStringLiteral("115001");
    sides[s].code = QString::fromUtf8(codes[s]);
    sides[s].name = QString::fromUtf8(names[s]);
    // The same four values as C001's A columns in open, here given to both sides.
    sides[s].rates.prices = {0.8, 0.75, 0.7, 0.8};
  }
  PlaceBetInput in = postingInput();
  for (auto _ : state) {
    // One pass covers 10,000 bets and two sides, so 20,000 rows are built and then dropped.
    for (int i = 0; i < kBets; ++i) {
      betOf(i, in);
      for (const SidePosting& side : sides) {
        const CombinationInput c{in.tab, in.text, in.customerAmounts, false, &*rules};
        auto row = PostCombinationBet(engine, *b->db, AmountFormats{}, side, c);
        if (!row) {
          state.SkipWithError(row.error().message.toStdString().c_str());
          return;
        }
        benchmark::DoNotOptimize(row);
      }
    }
  }
  // The rate divides 10 thousands of bets by the elapsed seconds and the inversion turns it over:
  // a run of 5 s gives 10 / 5 = 2, reported as 0.5 s. The 10 covers a single pass, so the figure
  // holds only with the one iteration set at registration.
  state.counters["s_per_1000_bets"] =
      benchmark::Counter(kBets / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(PostTenThousandCombinationBets, sqlite, db::Profile::Embedded)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PostTenThousandCombinationBets, postgres, db::Profile::Server)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WritersAlone)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
