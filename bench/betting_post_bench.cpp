// Speed of posting: 10,000 bets, one place-bet command each (customer and upper row under
// one serial, one transaction per bet), through the 台號, 特尾 and 反轉樂 writers. SQLite
// on a temporary file, in the journal mode every connection opens with; PostgreSQL too when
// TOVAK_TEST_PG names a server. On SQLite the yardstick is posting's storage floor: per bet the
// same two reads, the begin that takes the write lock, the read of the newest serial, the
// insert of both rows with the values posting stores, and the commit, each statement prepared
// once on SQLite's C API; the posting line run back to back with it reports x_floor and, of
// this process's CPU time, x_floor_cpu.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "betting/BetSerials.h"
#include "betting/BetTextGrammar.h"
#include "betting/PlaceBet.h"
#include "db/Query.h"
#include "AgainstFloor.h"
#include "BenchDb.h"
#include "betting_posting.h"
#include "SqliteFloor.h"

using namespace tovak;
using tovak::bench::BenchDb;
using tovak::bench::openBenchDb;
using tovak::bench::postBets;
using tovak::bench::Poster;
using namespace tovak::betting;

namespace {

constexpr int kBets = 10000;

void must(const Status& s) {
  if (!s) throw std::runtime_error(s.error().message.toStdString());
}

std::unique_ptr<BenchDb> open(db::Profile profile) {
  auto b = openBenchDb(profile == db::Profile::Server);
  if (!b) throw std::runtime_error("the benchmark database cannot be opened");
  must(db::execute(
      *b->db,
      QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"台號A\", \"特尾A\", \"樂翻天A\") "
                     "VALUES ('C001', '王', '客戶', 0.8, 0.75, 0.9), ('U01', '上', '上組', 0.7, 0.7, 0.8)")));
  must(db::execute(*b->db,
                   QStringLiteral("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"開通\", \"停止\") "
                                  "VALUES ('今彩539', '115001', '115/01/02', ?, ?)"),
                   {true, false}));
  return b;
}

// Bet i of the mix: 台號, 特尾 and 反轉樂 in turn.
void betOf(int i, PlaceBetInput& in) {
  switch (i % 3) {
    case 0:
      in.tab = Tai;
      in.text =
          QStringLiteral("%1,%2").arg(i % 100, 2, 10, QLatin1Char('0')).arg((i + 7) % 100, 2, 10, QLatin1Char('0'));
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

void PostTenThousandBets(benchmark::State& state, db::Profile profile) { postBets(state, profile, kBets, open, betOf); }

// The columns posting names in its insert of a bet's two rows.
const char* const kInserted[] = {"編號",     "時間",       "期別",     "連碰柱碰",   "二星",     "三星",     "四星",
                                 "全車",     "特別號",     "台號",     "台三",       "天二",     "天三",     "反轉",
                                 "資料",     "下注金額",   "中獎金額", "收付款與否", "客戶編號", "客戶姓名", "上組姓名",
                                 "頁碼",     "後頁碼",     "互碰",     "群組",       "二星碰數", "三星碰數", "四星碰數",
                                 "全車碰數", "特別號碰數", "台號碰數", "台三碰數",   "天二碰數", "天三碰數", "反轉碰數",
                                 "下注時間", "種類",       "上下組"};
constexpr int kColumns = static_cast<int>(std::size(kInserted));

QString insertedList() {
  QStringList cols;
  for (const char* c : kInserted) cols << QStringLiteral("\"%1\"").arg(QString::fromUtf8(c));
  return cols.join(QLatin1Char(','));
}

// The rows posting stores for the benchmark's bets, in order: what the floor inserts.
const std::vector<bench::Cell>& postedRows() {
  static const std::vector<bench::Cell> rows = [] {
    auto b = open(db::Profile::Embedded);
    {
      Poster poster(*b->db);
      if (auto failed = poster.post(kBets, betOf)) throw std::runtime_error(*failed);
    }
    const QString path = b->db->location();
    b->db.reset();  // the folder stays
    bench::SqliteFile f(path);
    bench::SqliteStatement q(f, QStringLiteral("SELECT %1 FROM \"下注資料\" ORDER BY \"序號\"").arg(insertedList()));
    std::vector<bench::Cell> out;
    while (sqlite3_step(q.get()) == SQLITE_ROW)
      for (int i = 0; i < kColumns; ++i) out.push_back(bench::readCell(q.get(), i));
    if (out.size() != static_cast<size_t>(kBets) * 2 * kColumns) throw std::runtime_error("posted rows missing");
    return out;
  }();
  return rows;
}

// Steps a reading statement through its rows, keeping them as a reader would, and resets it.
void readAll(bench::SqliteStatement& q, std::vector<bench::Cell>& into) {
  into.clear();
  const int n = sqlite3_column_count(q.get());
  while (sqlite3_step(q.get()) == SQLITE_ROW)
    for (int i = 0; i < n; ++i) into.push_back(bench::readCell(q.get(), i));
  sqlite3_reset(q.get());
}

bench::Timed floorTime() {
  const std::vector<bench::Cell>& rows = postedRows();
  auto b = open(db::Profile::Embedded);
  bench::SqliteFile f(b->db->location());
  return bench::timed([&] {
    bench::SqliteStatement parties(
        f,
        QStringLiteral("SELECT \"編號\",\"姓名\",\"群組\",\"類型\",\"二星A\",\"三星A\",\"四星A\",\"全車A\",\"特號A\","
                       "\"台號A\",\"特尾A\",\"天二A\",\"天三A\",\"樂翻天A\",\"全車A\",\"二星\",\"三星\",\"四星\","
                       "\"全車\",\"特號\",\"台號\",\"特尾\",\"天二\",\"天三\",\"樂翻天\",\"全車\" FROM \"客戶資料\" "
                       "WHERE \"編號\" IN (?, ?) OR \"姓名\" = ?"));
    bench::SqliteStatement draw(f,
                                QStringLiteral("SELECT \"開通\", \"停止\", \"外部開通\", \"外部停止\", \"停止小時\", "
                                               "\"停止分鐘\", \"開獎日期\", NULL FROM \"開獎號碼\" "
                                               "WHERE \"種類\" = ? AND \"期別\" = ?"));
    bench::SqliteStatement begin(f, QStringLiteral("BEGIN IMMEDIATE"));
    bench::SqliteStatement newest(f, betting::betSerialStart(*b->db).back());
    QStringList marks, tuple;
    for (int i = 0; i < kColumns; ++i) marks << QStringLiteral("?");
    tuple << QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    tuple << tuple.front();
    bench::SqliteStatement insert(
        f, QStringLiteral("INSERT INTO \"下注資料\" (%1) VALUES %2").arg(insertedList(), tuple.join(QLatin1Char(','))));
    bench::SqliteStatement commit(f, QStringLiteral("COMMIT"));
    std::vector<bench::Cell> read;
    const bench::Cell* cell = rows.data();
    for (int bet = 0; bet < kBets; ++bet) {
      parties.bindText(1, QStringLiteral("C001"));
      parties.bindText(2, QStringLiteral("U01"));
      parties.bindText(3, QStringLiteral("王"));
      readAll(parties, read);
      draw.bindText(1, QStringLiteral("今彩539"));
      draw.bindText(2, QStringLiteral("115001"));
      readAll(draw, read);
      begin.run();
      readAll(newest, read);
      for (int i = 1; i <= 2 * kColumns; ++i) bench::bindCell(insert, i, *cell++);
      insert.run();
      commit.run();
    }
  });
}

void PostTenThousandBets_Floor(benchmark::State& state) {
  postedRows();
  for (auto _ : state) state.SetIterationTime(floorTime().wall);
}

// Posting and its floor back to back, each on a fresh database.
void PostTenThousandBets_AgainstFloor(benchmark::State& state) {
  postedRows();
  bench::Pairs pairs;
  for (auto _ : state) {
    const bench::Timed floor = floorTime();
    auto b = open(db::Profile::Embedded);
    Poster poster(*b->db);
    const bench::Timed mine = bench::timed([&] {
      if (auto failed = poster.post(kBets, betOf)) throw std::runtime_error(*failed);
    });
    pairs.add(floor, mine);
    state.SetIterationTime(mine.wall);
  }
  pairs.report(state, "floor");
}

}  // namespace

BENCHMARK_CAPTURE(PostTenThousandBets, sqlite, db::Profile::Embedded)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PostTenThousandBets_Floor)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PostTenThousandBets_AgainstFloor)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PostTenThousandBets, postgres, db::Profile::Server)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
