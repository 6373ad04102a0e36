// Speed of the exposure query: the totals of one kind for every customer of a draw against
// the bare read of the same rows, on SQLite, and one 四星 bet on "全" of a 49-number game.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <random>

#include "db/Database.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "engine/EngineState.h"
#include "exposure/ExposureQuery.h"
#include "exposure/Summing.h"

using namespace tovak;
using namespace tovak::exposure;

namespace {
// With 100,000 rows this gives each customer 100 rows, 33 or 34 of each kind.
constexpr int Customers = 1000;
constexpr int Rows = 100'000;
// Written into every row and used again by the queries, so both sides must go on sharing this
// constant.
const QString Period = QStringLiteral("150105");

// Pads to four digits, so 7 becomes "C0007". Rows and the customer list both take their codes from
// here, which is what makes them match.
QString code(int c) { return QStringLiteral("C%1").arg(c, 4, 10, QLatin1Char('0')); }

// 100,000 rows of 1,000 customers: a third each of 二星 (2 to 6 numbers), 三星 (3 to 6)
// and 四星 (4 to 6), amounts 1 to 10, numbers of 今彩539 in random order.
struct Draw {
  // Declared before db, so it is destroyed after it: the database is closed before its folder is
  // removed.
  QTemporaryDir dir;
  std::unique_ptr<db::Database> db;
  QStringList customers;

  Draw() {
    db = std::move(*db::Database::openSqlite(dir.filePath(QStringLiteral("bench.db")), true));
    if (!db::prepareMainDatabase(*db)) std::abort();
    // The fixed seed repeats the same sequence of random values on every run, which keeps timings
    // comparable.
    std::mt19937 rng(21);
    // One transaction around all the inserts. Without it SQLite would commit each of the 100,000
    // rows by itself, and the setup would take far longer.
    db::Transaction t(*db);
    QSqlQuery q(db->handle());
    const char* kinds[] = {"二星", "三星", "四星"};
    const int least[] = {2, 3, 4};
    std::vector<int> numbers(39);
    for (int r = 0; r < Rows; ++r) {
      const int c = r % Customers, k = r % 3;
      // For 三星 the least is 3, so the remainder of a division by 4 adds 0 to 3 and n lies between
      // 3 and 6.
      const int n = least[k] + static_cast<int>(rng() % static_cast<unsigned>(7 - least[k]));
      // Put back in order before each shuffle. The first n entries are then n different numbers
      // from 1 to 39.
      for (int i = 0; i < 39; ++i) numbers[static_cast<size_t>(i)] = i + 1;
      std::shuffle(numbers.begin(), numbers.end(), rng);
      QStringList text;
      for (int i = 0; i < n; ++i)
        text << QStringLiteral("%1").arg(numbers[static_cast<size_t>(i)], 2, 10, QLatin1Char('0'));
      // Prepared again for each row because the amount goes into the column named after the kind,
      // and a column name cannot be bound as a value.
      q.prepare(QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"期別\", \"種類\", \"客戶編號\", \"客戶姓名\", "
                               "\"頁碼\", \"資料\", \"") +
                QString::fromUtf8(kinds[k]) + QStringLiteral("\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
      // Row 42 becomes "150105100042D". Five digits are enough to keep the numbers unique up to
      // row 99,999, the last one.
      q.addBindValue(QStringLiteral("1501051%1D").arg(r, 5, 10, QLatin1Char('0')));
      q.addBindValue(Period);
      q.addBindValue(QStringLiteral("今彩539"));
      q.addBindValue(code(c));
      q.addBindValue(QStringLiteral("客%1").arg(c));
      q.addBindValue(1 + r % 5);
      q.addBindValue(text.join(QLatin1Char(',')));
      q.addBindValue(1 + static_cast<int>(rng() % 10));
      if (!q.exec()) std::abort();
    }
    if (!t.commit()) std::abort();
    for (int c = 0; c < Customers; ++c) customers << code(c);
  }
};

// The draw is built on the first call and shared by later ones. The benchmarks call this before
// their loops, so filling the database is not timed.
Draw& draw() {
  static Draw d;
  return d;
}

// Indexed by the benchmark argument, so its length must fit the DenseRange of the registrations
// below.
const char* KindNames[] = {"二星", "三星", "四星"};

void BM_BareRead(benchmark::State& state) {
  Draw& d = draw();
  const auto kind = *kindFromName(QString::fromUtf8(KindNames[state.range(0)]));
  for (auto _ : state) {
    // Reads customer by customer, 1,000 fetches per iteration, and adds up the row counts so that
    // the results are used.
    qsizetype rows = 0;
    for (const QString& c : d.customers)
      rows += FetchKindBetRows(*d.db, GameKind::Jin539, Period, c, kind, false)->size();
    benchmark::DoNotOptimize(rows);
  }
  state.SetLabel(KindNames[state.range(0)]);
}

void BM_ExposureTotals(benchmark::State& state) {
  Draw& d = draw();
  engine::EngineState engine;
  qsizetype keys = 0;
  for (auto _ : state) {
    // A new book for each iteration keeps totals from adding up across iterations, while the
    // engine state is reused.
    ExposureBook book;
    RunExposureQuery(
        *d.db, {GameKind::Jin539, Period, QString::fromUtf8(KindNames[state.range(0)]), false, false, d.customers},
        engine, book);
    keys = book.list.size();
  }
  state.counters["keys"] = static_cast<double>(keys);
  state.SetLabel(KindNames[state.range(0)]);
}

// Needs no database: the single row is built by hand and given straight to SumKind, so only the
// expansion and summing are timed.
void BM_FourStarAllOf49(benchmark::State& state) {
  BetRow row;
  row.text = QStringLiteral("全");
  row.name = QStringLiteral("客");
  // Amounts are indexed by the numeric value of the kind, and only the one summed below is set
  // here.
  row.amounts[static_cast<size_t>(ExposureKind::FourStar)] = 1;
  engine::EngineState engine;
  qsizetype keys = 0;
  for (auto _ : state) {
    ExposureBook book;
    SumKind(ExposureKind::FourStar, {row}, 49, false, engine, book);
    keys = book.list.size();
  }
  state.counters["keys"] = static_cast<double>(keys);
}

}  // namespace

// Runs once for each index 0, 1 and 2 of KindNames. The count of two iterations is fixed instead
// of being chosen by the library from the running time.
BENCHMARK(BM_BareRead)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExposureTotals)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FourStarAllOf49)->Unit(benchmark::kMillisecond)->Iterations(2);
