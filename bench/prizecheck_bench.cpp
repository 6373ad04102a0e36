// Speed of the prize check on a generated draw: 100,000 bet rows of 2,000 customers, every
// kind (mostly 連碰 and 柱碰), with 降倍 and 碰漲 rules of the day. The bare pass selects the
// same rows and writes the same columns in one transaction; the check should stay within
// 1.5 times of it. PostgreSQL runs too when TOVAK_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>
#include <stdexcept>

#include "db/Query.h"
#include "db/Schema.h"
#include "prizecheck/BetRow.h"
#include "prizecheck/PrizeCheckRun.h"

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
                       {"台號", 6}, {"特尾", 6}, {"反轉", 6}, {"全車", 2}};

void fill(db::Database& db) {
  must(db::prepareMainDatabase(db));
  db::Transaction tx(db);
  must(db::execute(db, u8("UPDATE \"賠倍率表\" SET \"二星\" = 57, \"三星\" = 570, \"四星\" = 6000, \"全車\" = 1.2, "
                          "\"天二\" = 20, \"天三\" = 150")));
  must(db::execute(db, u8("UPDATE \"樂翻天賠率表\" SET \"5選不中\" = 2")));
  must(db::execute(db, u8("UPDATE \"附獎金額\" SET \"附獎金額1\" = 50")));
  {
    QStringList cols{u8("編號"), u8("姓名"), u8("台539_港號賠率表"), u8("台539_台號賠率表"), u8("台539_台三賠率表"),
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
    must(db::execute(db,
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
  q.prepare(u8("INSERT INTO \"下注資料\" (\"編號\", \"期別\", \"時間\", \"種類\", \"客戶編號\", \"客戶姓名\", "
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
      text = QStringLiteral("%1,%2").arg(r.bounded(1000), 3, 10, QLatin1Char('0')).arg(r.bounded(1000), 3, 10, QLatin1Char('0'));
      units = {0, 0, 0, 0, 0, 0, 0, 1, 0};
    } else if (k == u8("反轉")) {
      text = numbers(r, 5, nullptr);
      units = {0, 0, 0, 0, 0, 0, 0, 0, 1};
    } else {
      text = two(r.bounded(1, 40)) + u8(",車");
      units = {0, 0, 0, 1, 0, 0, 0, 0, 0};
    }
    const QString customer = QStringLiteral("C%1").arg(r.bounded(kCustomers), 4, 10, QLatin1Char('0'));
    QVariantList v{QStringLiteral("2401%1D").arg(b, 8, 10, QLatin1Char('0')), kPeriod, kDate, customer, customer,
                   b % 5 == 0 ? u8("上組") : u8("客戶"), k, text};
    for (double u : units) v << u;
    for (double u : units) v << u * 6;
    for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
    if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
  }
  must(tx.commit());
}

struct Bench {
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<db::Database> db;
};

Bench& sqlite() {
  static Bench b = [] {
    Bench x;
    x.dir = std::make_unique<QTemporaryDir>();
    x.db = std::move(db::Database::openSqlite(x.dir->filePath(u8("TOVAK.db")), true).value());
    fill(*x.db);
    return x;
  }();
  return b;
}

Bench* postgres() {
  static std::unique_ptr<Bench> b = []() -> std::unique_ptr<Bench> {
    if (qEnvironmentVariableIsEmpty("TOVAK_TEST_PG")) return nullptr;
    auto x = std::make_unique<Bench>();
    auto opened = db::Database::openPostgres(qEnvironmentVariable("TOVAK_TEST_PG"), QString());
    if (!opened) return nullptr;
    x->db = std::move(opened.value());
    const QString schema = u8("bench_") + QUuid::createUuid().toString(QUuid::Id128);
    must(db::execute(*x->db, QStringLiteral("CREATE SCHEMA \"%1\"").arg(schema)));
    must(db::execute(*x->db, QStringLiteral("SET search_path TO \"%1\"").arg(schema)));
    fill(*x->db);
    return x;
  }();
  return b.get();
}

// What any pass over the draw costs: the same rows selected, the same columns written.
void barePass(db::Database& db) {
  db::Transaction tx(db);
  auto q = db::exec(db, QStringLiteral("SELECT %1 FROM \"下注資料\" WHERE \"期別\" = ? AND \"種類\" = ? "
                                       "ORDER BY \"客戶編號\", \"編號\", \"序號\"")
                            .arg(prizecheck::betRowColumns()),
                    {kPeriod, u8("今彩539")});
  must(q.status());
  std::vector<prizecheck::BetRow> bets;
  while (q->next()) bets.push_back(prizecheck::readBetRow(*q));
  QSqlQuery write(db.handle());
  write.prepare(prizecheck::betRowUpdate());
  for (const auto& b : bets) {
    prizecheck::bindBetRow(write, b);
    if (!write.exec()) throw std::runtime_error(write.lastError().text().toStdString());
  }
  must(tx.commit());
}

void check(db::Database& db, benchmark::State& state) {
  engine::EngineState engine;
  prizecheck::PrizeCheckInput in;
  in.period = kPeriod;
  in.drawDate = kDate;
  for (auto _ : state) {
    const auto r = prizecheck::RunPrizeCheck(in, db, engine);
    if (r.end != prizecheck::RunEnd::Done) state.SkipWithError(r.message.toStdString().c_str());
  }
}

void BM_BarePass_Sqlite(benchmark::State& state) {
  for (auto _ : state) barePass(*sqlite().db);
}
void BM_PrizeCheck_Sqlite(benchmark::State& state) { check(*sqlite().db, state); }
void BM_BarePass_Postgres(benchmark::State& state) {
  if (!postgres()) return state.SkipWithError("TOVAK_TEST_PG not set");
  for (auto _ : state) barePass(*postgres()->db);
}
void BM_PrizeCheck_Postgres(benchmark::State& state) {
  if (!postgres()) return state.SkipWithError("TOVAK_TEST_PG not set");
  check(*postgres()->db, state);
}

}  // namespace

BENCHMARK(BM_BarePass_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrizeCheck_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarePass_Postgres)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrizeCheck_Postgres)->Unit(benchmark::kMillisecond)->Iterations(3);
