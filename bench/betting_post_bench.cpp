// Speed of posting: 10,000 bets, one place-bet command each (customer and upper row under
// one serial, one transaction per bet), through the 台號, 特尾 and 反轉樂 writers. SQLite
// on a temporary file, in the journal mode every connection opens with; PostgreSQL too when
// TOVAK_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "betting/BetTextGrammar.h"
#include "betting/PlaceBet.h"
#include "db/Query.h"
#include "BenchDb.h"
#include "betting_posting.h"

using namespace tovak;
using tovak::bench::BenchDb;
using tovak::bench::openBenchDb;
using tovak::bench::postBets;
using namespace tovak::betting;

namespace {

constexpr int kBets = 10000;

void must(const Status& s) {
  if (!s) throw std::runtime_error(s.error().message.toStdString());
}

std::unique_ptr<BenchDb> open(db::Profile profile) {
  auto b = openBenchDb(profile == db::Profile::Server);
  if (!b) throw std::runtime_error("the benchmark database cannot be opened");
  must(db::execute(*b->db,
                   QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"台號A\", \"特尾A\", \"樂翻天A\") "
                                  "VALUES ('C001', '王', '客戶', 0.8, 0.75, 0.9), ('U01', '上', '上組', 0.7, 0.7, 0.8)")));
  must(db::execute(*b->db, QStringLiteral("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"開通\", \"停止\") "
                                          "VALUES ('今彩539', '115001', '115/01/02', ?, ?)"),
                   {true, false}));
  return b;
}

// Bet i of the mix: 台號, 特尾 and 反轉樂 in turn.
void betOf(int i, PlaceBetInput& in) {
  switch (i % 3) {
    case 0:
      in.tab = Tai;
      in.text = QStringLiteral("%1,%2").arg(i % 100, 2, 10, QLatin1Char('0')).arg((i + 7) % 100, 2, 10, QLatin1Char('0'));
      in.customerAmounts = {};
      in.customerAmounts[box::TaiNumber] = QStringLiteral("10");
      break;
    case 1:
      in.tab = SpecialTail;
      in.text = QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
      in.customerAmounts = {};
      in.customerAmounts[box::SpecialTail] = QStringLiteral("5");
      break;
    default:
      in.tab = Reverse;
      in.text = QStringLiteral("01,09,17,25,33");
      in.customerAmounts = {};
      in.customerAmounts[box::Reverse] = QStringLiteral("20");
  }
}

void PostTenThousandBets(benchmark::State& state, db::Profile profile) {
  postBets(state, profile, kBets, open, betOf);
}

}  // namespace

BENCHMARK_CAPTURE(PostTenThousandBets, sqlite, db::Profile::Embedded)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PostTenThousandBets, postgres, db::Profile::Server)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
