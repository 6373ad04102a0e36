// Speed of the prize check on a generated draw: 100,000 bet rows of 2,000 customers, every
// kind (mostly 連碰 and 柱碰), with 降倍 and 碰漲 rules of the day, built before any timing.
// On SQLite the yardstick is the storage floor: the same SELECT and the same 28-column UPDATE
// by key of every row, with the values the check writes, in one transaction on SQLite's C API.
// A first run starts from a fresh copy of the generated file; a second run follows a first
// on the same copy. Each check line reports x_floor, its median time over the median of the
// floor passes run back to back with it, and x_floor_cpu, the same of this process's CPU time;
// the Qt bare pass is a second line. PostgreSQL runs when TOVAK_TEST_PG names a server, against
// its Qt bare pass (x_bare; x_bare_cpu counts the client only).
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "db/Query.h"
#include "db/Schema.h"
#include "prizecheck/BetRow.h"
#include "prizecheck/PrizeCheckRun.h"
#include "AgainstFloor.h"
#include "SqliteFloor.h"

using namespace tovak;

namespace {

constexpr int kCustomers = 2000;
constexpr int kBets = 100000;
const QString kPeriod = QStringLiteral("115001");
const QString kDate = QStringLiteral("115/01/02");

QString u8(const char* s) { return QString::fromUtf8(s); }

void must(const Status& s) {
  if (!s) throw std::runtime_error(s.error().message.toStdString());
}

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString numbers(QRandomGenerator& r, int count, QStringList* taken) {
  QStringList out;
  while (out.size() < count) {
    const QString n = two(r.bounded(1, 40));
    if (out.contains(n) || (taken && taken->contains(n))) continue;
    out << n;
  }
  if (taken) *taken << out;
  return out.join(QLatin1Char(','));
}

struct Kind {
  const char* name;
  int share;  // of 100
};
const Kind kKinds[] = {{"連碰", 40}, {"柱碰", 30}, {"連柱碰", 5}, {"天連碰", 3}, {"天柱碰", 2},
                       {"台號", 6},  {"特尾", 6},  {"反轉", 6},   {"全車", 2}};

void fill(db::Database& db) {
  must(db::prepareMainDatabase(db));
  db::Transaction tx(db);
  must(db::execute(db, u8("UPDATE \"賠倍率表\" SET \"二星\" = 57, \"三星\" = 570, \"四星\" = 6000, \"全車\" = 1.2, "
                          "\"天二\" = 20, \"天三\" = 150")));
  must(db::execute(db, u8("UPDATE \"樂翻天賠率表\" SET \"5選不中\" = 2")));
  must(db::execute(db, u8("UPDATE \"附獎金額\" SET \"附獎金額1\" = 50")));
  {
    QStringList cols{u8("編號"),
                     u8("姓名"),
                     u8("台539_港號賠率表"),
                     u8("台539_台號賠率表"),
                     u8("台539_台三賠率表"),
                     u8("台539_反轉賠率表")};
    for (const char* s : {"二星A", "三星A", "四星A", "特號A", "全車A", "天二A", "天三A", "台號A", "特尾A", "樂翻天A"})
      cols << u8(s);
    QStringList marks;
    for (qsizetype i = 0; i < cols.size(); ++i) marks << u8("?");
    QSqlQuery q(db.handle());
    q.prepare(u8("INSERT INTO \"客戶資料\" (\"%1\") VALUES (%2)").arg(cols.join(u8("\",\"")), marks.join(u8(","))));
    for (int c = 0; c < kCustomers; ++c) {
      const QString code = QStringLiteral("C%1").arg(c, 4, 10, QLatin1Char('0'));
      QVariantList v{code, code, 1, 1, u8("1"), 1};
      for (int i = 0; i < 10; ++i) v << 0.7 + i * 0.01;
      for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
      if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    }
  }
  must(db::execute(db,
                   u8("INSERT INTO \"開獎號碼\" (\"期別\", \"開獎日期\", \"種類\", \"號碼一\", \"號碼二\", \"號碼三\", "
                      "\"號碼四\", \"號碼五\") VALUES (?, ?, '今彩539', '03', '11', '18', '27', '35')"),
                   {kPeriod, kDate}));
  must(db::execute(db, u8("INSERT INTO \"應收應付\" (\"期別\", \"開獎日期\", \"種類\") VALUES (?, ?, '今彩539')"),
                   {kPeriod, kDate}));
  // Rules of the day, each naming a few hundred customers.
  QRandomGenerator r(18);
  for (int rule = 0; rule < 4; ++rule) {
    QString customers;
    for (int c = rule; c < kCustomers; c += 7) customers += QStringLiteral(";C%1,C%1").arg(c, 4, 10, QLatin1Char('0'));
    must(db::execute(
        db,
        u8("INSERT INTO \"降倍\" (\"生效日期\", \"種類\", \"二星\", \"三星\", \"四星\", \"二碰\", \"三碰\", "
           "\"四碰\", \"二柱\", \"三柱\", \"四柱\", \"號碼\", \"有效\") "
           "VALUES (?, '今彩539', 52, 520, 6000, 48, 126, 221, ?, ?, ?, ?, ?)"),
        {kDate, false, rule % 2 == 0, false, numbers(r, 6, nullptr) + u8(",其餘"), customers}));
  }
  for (int rule = 0; rule < 2; ++rule) {
    QString customers;
    for (int c = rule; c < kCustomers; c += 11) customers += QStringLiteral(";C%1,C%1").arg(c, 4, 10, QLatin1Char('0'));
    must(db::execute(db,
                     u8("INSERT INTO \"碰漲\" (\"生效日期\", \"種類\", \"漲價2\", \"漲價3\", \"漲價4\", \"號碼\", "
                        "\"有效\") VALUES (?, '今彩539', '1', '2', '0', ?, ?)"),
                     {kDate, numbers(r, 5, nullptr), customers}));
  }
  QSqlQuery q(db.handle());
  q.prepare(
      u8("INSERT INTO \"下注資料\" (\"編號\", \"期別\", \"時間\", \"種類\", \"客戶編號\", \"客戶姓名\", "
         "\"上下組\", \"連碰柱碰\", \"資料\", \"頁碼\", \"二星\", \"三星\", \"四星\", \"全車\", \"天二\", "
         "\"天三\", \"台號\", \"台三\", \"反轉\", \"二星碰數\", \"三星碰數\", \"四星碰數\", \"全車碰數\", "
         "\"天二碰數\", \"天三碰數\", \"台號碰數\", \"台三碰數\", \"反轉碰數\") "
         "VALUES (?, ?, ?, '今彩539', ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (int b = 0; b < kBets; ++b) {
    int pick = r.bounded(100);
    const Kind* kind = kKinds;
    while (pick >= kind->share) pick -= (kind++)->share;
    const QString k = u8(kind->name);
    QString text;
    std::array<double, 9> units{};  // 二 三 四 全車 天二 天三 台號 台三 反轉
    if (k == u8("連碰") || k == u8("天連碰")) {
      text = numbers(r, r.bounded(4, 9), nullptr);
      units = {1, 1, 0.5, 0, k == u8("天連碰") ? 1.0 : 0, 0, 0, 0, 0};
    } else if (k == u8("柱碰") || k == u8("天柱碰")) {
      QStringList taken, cols;
      for (int c = r.bounded(2, 5); c > 0; --c) cols << numbers(r, r.bounded(1, 4), &taken);
      text = cols.join(QLatin1Char('X'));
      units = {1, 1, 1, 0, k == u8("天柱碰") ? 1.0 : 0, 0, 0, 0, 0};
    } else if (k == u8("連柱碰")) {
      QStringList taken;
      text = numbers(r, 3, &taken) + u8("X") + numbers(r, 2, &taken);
      units = {0, 1, 0, 0, 0, 0, 0, 0, 0};
    } else if (k == u8("台號")) {
      text = two(r.bounded(100)) + u8(",") + two(r.bounded(100)) + u8(",") + two(r.bounded(100));
      units = {0, 0, 0, 0, 0, 0, 1, 0, 0};
    } else if (k == u8("特尾")) {
      text = QStringLiteral("%1,%2")
                 .arg(r.bounded(1000), 3, 10, QLatin1Char('0'))
                 .arg(r.bounded(1000), 3, 10, QLatin1Char('0'));
      units = {0, 0, 0, 0, 0, 0, 0, 1, 0};
    } else if (k == u8("反轉")) {
      text = numbers(r, 5, nullptr);
      units = {0, 0, 0, 0, 0, 0, 0, 0, 1};
    } else {
      text = two(r.bounded(1, 40)) + u8(",車");
      units = {0, 0, 0, 1, 0, 0, 0, 0, 0};
    }
    const QString customer = QStringLiteral("C%1").arg(r.bounded(kCustomers), 4, 10, QLatin1Char('0'));
    QVariantList v{QStringLiteral("2401%1D").arg(b, 8, 10, QLatin1Char('0')),
                   kPeriod,
                   kDate,
                   customer,
                   customer,
                   b % 5 == 0 ? u8("上組") : u8("客戶"),
                   k,
                   text};
    for (double u : units) v << u;
    for (double u : units) v << u * 6;
    for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
    if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
  }
  must(tx.commit());
}

const QString kSelect = QStringLiteral(
    "SELECT %1 FROM \"下注資料\" WHERE \"期別\" = ? AND \"種類\" = ? "
    "ORDER BY \"客戶編號\", \"編號\", \"序號\"");

QVariant value(const prizecheck::Num& n) { return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::Double)); }

// The row's written values bound one by one through Qt.
void bindQt(QSqlQuery& q, const prizecheck::BetRow& b) {
  const prizecheck::CheckedValues v = prizecheck::checkedValues(b);
  int i = 0;
  q.bindValue(i++, *v.note);
  q.bindValue(i++, *v.riseNote);
  q.bindValue(i++, value(v.stake));
  q.bindValue(i++, *v.carRise);
  q.bindValue(i++, value(v.win));
  for (const auto& h : v.hits) q.bindValue(i++, value(h));
  for (const auto& a : v.amounts) q.bindValue(i++, value(a));
  for (const auto& r : v.reducedHits) q.bindValue(i++, value(r));
  q.bindValue(i++, b.serial);
}

// What any pass over the draw costs through Qt: the same rows selected, the same columns written.
void barePass(db::Database& db) {
  db::Transaction tx(db);
  auto q = db::exec(db, kSelect.arg(prizecheck::betRowColumns()), {kPeriod, u8("今彩539")});
  must(q.status());
  std::vector<prizecheck::BetRow> bets;
  while (q->next()) bets.push_back(prizecheck::readBetRow(*q));
  QSqlQuery write(db.handle());
  write.prepare(prizecheck::betRowUpdate());
  for (const auto& b : bets) {
    bindQt(write, b);
    if (!write.exec()) throw std::runtime_error(write.lastError().text().toStdString());
  }
  must(tx.commit());
}

void check(db::Database& db) {
  engine::EngineState engine;
  prizecheck::PrizeCheckInput in;
  in.period = kPeriod;
  in.drawDate = kDate;
  const auto r = prizecheck::RunPrizeCheck(in, db, engine);
  if (r.end != prizecheck::RunEnd::Done) throw std::runtime_error(r.message.toStdString());
}

using bench::bindCell;
using bench::Cell;
using bench::readCell;

constexpr int kWritten = 28;

// The generated draw: a file nothing has checked, and the 28 values the check writes into
// each row, in the order the rows are selected.
struct Fixture {
  QTemporaryDir dir;
  QString pristine, work;
  std::vector<Cell> answers;  // kWritten per row
};

void readAnswers(Fixture& f) {
  bench::SqliteFile db(f.work);
  const QString cols = prizecheck::betRowColumns();
  // The written columns are the last of those selected.
  bench::SqliteStatement q(db, kSelect.arg(cols));
  q.bindText(1, kPeriod);
  q.bindText(2, u8("今彩539"));
  const int n = sqlite3_column_count(q.get());
  while (sqlite3_step(q.get()) == SQLITE_ROW)
    for (int i = n - kWritten; i < n; ++i) f.answers.push_back(readCell(q.get(), i));
}

Fixture& fixture() {
  static Fixture f = [] {
    Fixture x;
    x.pristine = x.dir.filePath(u8("fixture.db"));
    x.work = x.dir.filePath(u8("TOVAK.db"));
    {
      auto db = std::move(db::Database::openSqlite(x.pristine, true).value());
      fill(*db);
    }
    bench::copyDatabase(x.pristine, x.work);
    {
      auto db = std::move(db::Database::openSqlite(x.work, false).value());
      check(*db);
    }
    readAnswers(x);
    if (x.answers.size() != static_cast<size_t>(kBets) * kWritten) throw std::runtime_error("fixture rows missing");
    return x;
  }();
  return f;
}

// One floor pass: the rows read into memory as the C API gives them, then each written with
// the values the check writes, all in one transaction.
void floorPass(bench::SqliteFile& db, const std::vector<Cell>& answers) {
  db.exec("BEGIN IMMEDIATE");
  std::vector<Cell> rows;
  int columns = 0;
  {
    bench::SqliteStatement q(db, kSelect.arg(prizecheck::betRowColumns()));
    q.bindText(1, kPeriod);
    q.bindText(2, u8("今彩539"));
    columns = sqlite3_column_count(q.get());
    rows.reserve(static_cast<size_t>(kBets) * static_cast<size_t>(columns));
    while (sqlite3_step(q.get()) == SQLITE_ROW)
      for (int i = 0; i < columns; ++i) rows.push_back(readCell(q.get(), i));
  }
  bench::SqliteStatement write(db, prizecheck::betRowUpdate());
  const size_t count = rows.size() / static_cast<size_t>(columns);
  if (count * kWritten != answers.size()) throw std::runtime_error("rows changed under the floor");
  for (size_t r = 0; r < count; ++r) {
    for (int i = 0; i < kWritten; ++i) bindCell(write, i + 1, answers[r * kWritten + static_cast<size_t>(i)]);
    sqlite3_bind_int64(write.get(), kWritten + 1,
                       static_cast<sqlite3_int64>(rows[r * static_cast<size_t>(columns)].number));
    write.run();
  }
  db.exec("COMMIT");
}

// The pass on a fresh copy (second: after a first pass, untimed) on SQLite's C API.
bench::Timed floorTime(bool second) {
  Fixture& f = fixture();
  bench::copyDatabase(f.pristine, f.work);
  bench::SqliteFile db(f.work);
  if (second) floorPass(db, f.answers);
  return bench::timed([&] { floorPass(db, f.answers); });
}

// job through the program's connection on a fresh copy (second: after one check, untimed).
template <typename Job>
bench::Timed programTime(bool second, Job job) {
  Fixture& f = fixture();
  bench::copyDatabase(f.pristine, f.work);
  auto db = std::move(db::Database::openSqlite(f.work, false).value());
  if (second) check(*db);
  return bench::timed([&] { job(*db); });
}

void floorLine(benchmark::State& state, bool second) {
  fixture();
  for (auto _ : state) state.SetIterationTime(floorTime(second).wall);
}

// The job and the floor back to back in each iteration; the job's time is the line's.
template <typename Job>
void againstFloor(benchmark::State& state, bool second, Job job) {
  fixture();
  bench::Pairs pairs;
  for (auto _ : state) {
    const bench::Timed floor = floorTime(second);
    const bench::Timed mine = programTime(second, job);
    pairs.add(floor, mine);
    state.SetIterationTime(mine.wall);
  }
  pairs.report(state, "floor");
}

void BM_Floor_FirstPass_Sqlite(benchmark::State& state) { floorLine(state, false); }
void BM_PrizeCheck_FirstRun_Sqlite(benchmark::State& state) { againstFloor(state, false, check); }
void BM_BarePass_Sqlite(benchmark::State& state) { againstFloor(state, false, barePass); }
void BM_Floor_SecondPass_Sqlite(benchmark::State& state) { floorLine(state, true); }
void BM_PrizeCheck_SecondRun_Sqlite(benchmark::State& state) { againstFloor(state, true, check); }

struct Server {
  std::unique_ptr<db::Database> db;
};

// The written columns of the generated bets, kept to put back before a first run.
QString writtenList() {
  const QString update = prizecheck::betRowUpdate();
  QStringList cols;
  for (QString set : update.mid(update.indexOf(u8(" SET ")) + 5).section(u8(" WHERE "), 0, 0).split(u8(",")))
    cols << set.section(u8(" = "), 0, 0).trimmed();
  return cols.join(u8(","));
}

Server* postgres() {
  static std::unique_ptr<Server> b = []() -> std::unique_ptr<Server> {
    if (qEnvironmentVariableIsEmpty("TOVAK_TEST_PG")) return nullptr;
    auto x = std::make_unique<Server>();
    auto opened = db::Database::openPostgres(qEnvironmentVariable("TOVAK_TEST_PG"), QString());
    if (!opened) return nullptr;
    x->db = std::move(opened.value());
    const QString schema = u8("bench_") + QUuid::createUuid().toString(QUuid::Id128);
    must(db::execute(*x->db, QStringLiteral("CREATE SCHEMA \"%1\"").arg(schema)));
    must(db::execute(*x->db, QStringLiteral("SET search_path TO \"%1\"").arg(schema)));
    fill(*x->db);
    must(db::execute(*x->db,
                     u8("CREATE TABLE bench_pristine AS SELECT \"序號\", %1 FROM \"下注資料\"").arg(writtenList())));
    return x;
  }();
  return b.get();
}

// Puts back the generated values of the written columns: the next check is a first run.
void restore(db::Database& db) {
  // One statement over every bet: a long job's bound, not a short command's.
  const db::LongJob job(db);
  QStringList sets;
  for (const QString& c : writtenList().split(u8(","))) sets << QStringLiteral("%1 = p.%1").arg(c);
  must(db::execute(db, u8("UPDATE \"下注資料\" AS d SET %1 FROM bench_pristine AS p WHERE d.\"序號\" = p.\"序號\"")
                           .arg(sets.join(u8(",")))));
}

void BM_BarePass_Postgres(benchmark::State& state) {
  if (!postgres()) return state.SkipWithError("TOVAK_TEST_PG not set");
  for (auto _ : state) state.SetIterationTime(bench::timed([] { barePass(*postgres()->db); }).wall);
}
// A first run after every restore, and the bare pass back to back with it.
void prizeCheckPostgres(benchmark::State& state, bool second) {
  if (!postgres()) return state.SkipWithError("TOVAK_TEST_PG not set");
  db::Database& db = *postgres()->db;
  bench::Pairs pairs;
  for (auto _ : state) {
    restore(db);
    if (second) check(db);
    const bench::Timed bare = bench::timed([&] { barePass(db); });
    const bench::Timed mine = bench::timed([&] { check(db); });
    pairs.add(bare, mine);
    state.SetIterationTime(mine.wall);
  }
  pairs.report(state, "bare");
}
void BM_PrizeCheck_FirstRun_Postgres(benchmark::State& state) { prizeCheckPostgres(state, false); }
void BM_PrizeCheck_SecondRun_Postgres(benchmark::State& state) { prizeCheckPostgres(state, true); }

}  // namespace

BENCHMARK(BM_Floor_FirstPass_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_PrizeCheck_FirstRun_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_BarePass_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_Floor_SecondPass_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_PrizeCheck_SecondRun_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_BarePass_Postgres)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_PrizeCheck_FirstRun_Postgres)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_PrizeCheck_SecondRun_Postgres)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
