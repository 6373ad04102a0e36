// Speed of the daily statement of a party with 1,000 bet rows over the four games of a date
// on SQLite: the model, the page rendered to an image, and a bare SELECT of the same rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include "BenchScreens.h"
#include "masterdata/CustomerColumns.h"
#include "statements/DailyStatement.h"
#include "statements/ui/prn日對帳單.h"
#include "widgets/ReportPage.h"

using namespace tovak;

namespace {

// Each of the other parties gets a quarter of this, 250 bets, and BareSelect checks its row count
// against it.
constexpr int PartyBets = 1000;
constexpr int OtherParties = 20;
const QString Day = QStringLiteral("113/05/07");
const QString Code = QStringLiteral("C0000");

// Pads to four digits, so code(7) is "C0007" and code(0) is "C0000", the value of Code that the
// benchmarks ask for.
QString code(int i) { return QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')); }

void fill(db::Database& db) {
  db::Transaction tx(db);
  QStringList cols{"\"編號\"", "\"姓名\"", "\"類型\""};
  for (GameKind g : AllGames) {
    for (const QString& c : masterdata::priceColumns(g)) cols << '"' + c + '"';
    for (const QString& c : masterdata::rateChoiceColumns(g)) cols << '"' + c + '"';
  }
  QStringList marks(cols.size(), QStringLiteral("?"));
  QSqlQuery party(db.handle());
  party.prepare("INSERT INTO \"客戶資料\" (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")");
  for (int p = 0; p <= OtherParties; ++p) {
    party.addBindValue(code(p));
    party.addBindValue(QStringLiteral("客%1").arg(p));
    party.addBindValue(QStringLiteral("客戶"));
    // The price columns start at index 3 and are filled in runs of 14: indexes 3 to 12 take 80, 13
    // to 16 take 1, and 17 starts the next run.
    for (int i = 3; i < cols.size(); ++i) party.addBindValue((i - 3) % 14 < 10 ? 80 : 1);
    party.exec();
  }
  QSqlQuery bet(db.handle());
  bet.prepare(QStringLiteral(
      "INSERT INTO \"下注資料\" (\"客戶編號\", \"客戶姓名\", \"時間\", \"期別\", \"種類\", \"下注金額\", "
      "\"中獎金額\", \"二星碰數\", \"三星碰數\", \"全車碰數\", \"二星中獎\", \"二星金額\", \"二星降碰\") "
      "VALUES (?, ?, ?, '130507', ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  // Binding goes by position, so the values must keep the column order of the INSERT. The period
  // is a literal there and takes no value.
  const auto add = [&](int p, int n) {
    bet.addBindValue(code(p));
    bet.addBindValue(QStringLiteral("客%1").arg(p));
    bet.addBindValue(Day);
    bet.addBindValue(gameName(gameAt(n % GameCount)));
    // One n % 9 test sets the prize, the win count and the win amount, so the three agree. For n =
    // 0 the values are 860, 5700, 10, 1, 39, 1, 5700, 0.5; for n = 1 they are 861, 0, 10, 1, 0, 0,
    // 0, 0.
    for (const QVariant& v : QVariantList{860 + n % 7, n % 9 ? 0 : 5700, 10, 1, n % 3 ? 0 : 39, n % 9 ? 0 : 1,
                                          n % 9 ? 0 : 5700, n % 11 ? 0 : 0.5})
      bet.addBindValue(v);
    bet.exec();
  };
  for (int n = 0; n < PartyBets; ++n) add(0, n);
  // These bets fall on the same date, so the date alone would match 6,000 rows and the customer
  // code has to cut them to 1,000.
  for (int p = 1; p <= OtherParties; ++p)
    for (int n = 0; n < PartyBets / 4; ++n) add(p, n);
  QSqlQuery draw(db.handle());
  draw.prepare(
      QStringLiteral("INSERT INTO \"開獎號碼\" (\"期別\", \"星期\", \"開獎日期\", \"種類\", \"號碼一\", "
                     "\"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\") VALUES ('130507', '二', ?, ?, "
                     "'03', '11', '17', '25', '38')"));
  for (GameKind g : AllGames) {
    draw.addBindValue(Day);
    draw.addBindValue(gameName(g));
    draw.exec();
  }
  tx.commit();
}

bench::BenchDb& shared() { return bench::sharedBenchDb<fill>(); }

void BareSelect(benchmark::State& state) {
  auto& db = *shared().db;
  for (auto _ : state) {
    auto q =
        db::exec(db, QStringLiteral("SELECT * FROM \"下注資料\" WHERE \"時間\" = ? AND \"客戶編號\" = ?"), {Day, Code});
    int rows = 0;
    double sum = 0;
    const int fields = q->record().count();
    while (q->next()) {
      ++rows;
      // Converting each field makes the pass fetch every value; text that is no number adds 0.
      for (int f = 0; f < fields; ++f) sum += q->value(f).toDouble();
    }
    if (rows != PartyBets) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BareSelect)->Unit(benchmark::kMillisecond);

void Model(benchmark::State& state) {
  auto& db = *shared().db;
  for (auto _ : state) {
    auto st = statements::RenderDailyStatement(db, Code, Day, {});
    if (!st || st->sections.size() != 4) state.SkipWithError("no statement");
    benchmark::DoNotOptimize(st);
  }
}
BENCHMARK(Model)->Unit(benchmark::kMillisecond);

void PageImage(benchmark::State& state) {
  bench::ScreenContext lent(shared());
  app::AppContext& ctx = lent.ctx;
  ReportParameters report;
  report.ReportDrawDate = Day;
  {
    // Built once ahead of the loop, so a pass times the render and the image but not the screen's
    // construction.
    statements::ui::prn日對帳單 screen(*ctx.main, ctx.login, ctx.dataDir, report);
    for (auto _ : state) {
      screen.RenderDailyStatement(Code);
      benchmark::DoNotOptimize(bench::pageImage(*screen.Picture1));
      if (screen.shown().sections.size() != 4) state.SkipWithError("no statement");
    }
  }
}
BENCHMARK(PageImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // QApplication picks its platform while it is constructed, so the variable must be set first. A
  // value already in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
