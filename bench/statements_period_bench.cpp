// Speed of the period combination report: one customer with 1,000 bet rows over 30 draws on
// SQLite. The model (read and render) against a bare SELECT of the same rows; and the screen's
// render with its page drawn to an image.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QSqlQuery>

#include <memory>

#include "BareSelect.h"
#include "BenchScreens.h"
#include "db/Query.h"
#include "statements/PeriodCombinations.h"
#include "statements/PeriodSources.h"
#include "statements/ui/prn期間碰數.h"
#include "widgets/DataCombo.h"
#include "widgets/ReportPage.h"

using namespace tovak;

namespace {

const QString Code = QStringLiteral("C0001");
const QString First = QStringLiteral("130501");
const QString Last = QStringLiteral("130530");
// Must match the span from First to Last: fill spreads the bets over this many draws and
// PeriodModel derives its expected row count from it.
constexpr int Draws = 30;
constexpr int Rows = 1000;

// Two-digit padding makes period(7) "130507" and lets the range query compare periods as text in
// their numeric order.
QString period(int d) { return QStringLiteral("1305%1").arg(d, 2, 10, QLatin1Char('0')); }

void fill(db::Database& db) {
  db::execute(db,
              QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"二星B\", \"三星B\", \"全車B\") "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {Code, QStringLiteral("甲"), QStringLiteral("客戶"), 0.8, 0.7, 12});
  db::Transaction tx(db);
  QSqlQuery draw(db.handle());
  draw.prepare(QStringLiteral("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\") VALUES ('大樂透', ?)"));
  for (int d = 1; d <= Draws; ++d) {
    draw.addBindValue(period(d));
    draw.exec();
  }
  QSqlQuery q(db.handle());
  q.prepare(
      QStringLiteral("INSERT INTO \"下注資料\" (\"客戶編號\", \"期別\", \"種類\", \"頁碼\", \"資料\", "
                     "\"下注金額\", \"二星碰數\", \"三星碰數\", \"全車碰數\", \"二星中獎\", \"二星金額\", "
                     "\"二星降碰\") VALUES (?, ?, '大樂透', 1, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (int r = 0; r < Rows; ++r) {
    // Wins fall on every 7th row and fullCar on every 10th, so both meet on every 70th, starting
    // with row 0. As the draws repeat every 30 rows, fullCar rows land in draws 1, 11 and 21 only.
    const bool hit = r % 7 == 0, fullCar = r % 10 == 0;
    // Bound in column order. Draws 1 to 10 get 34 rows and the others 33; row 7 goes to 130508
    // with 24.5, 3, 1, 0, 1, 57, 0.5 after its 資料 text.
    for (const QVariant& v :
         QVariantList{Code, period(1 + r % Draws), fullCar ? QStringLiteral("01,車") : QStringLiteral("01,02,03"), 24.5,
                      3, 1, fullCar ? 48 : 0, hit ? 1 : 0, hit ? 57 : 0, hit ? 0.5 : 0})
      q.addBindValue(v);
    q.exec();
  }
  tx.commit();
}

bench::BenchDb& shared() { return bench::sharedBenchDb<fill>(); }

void BareSelect(benchmark::State& state) {
  // First to Last takes in every seeded draw, so the expected count is all of Rows.
  bench::bareSelect(state, *shared().db,
                    QStringLiteral("SELECT * FROM \"下注資料\" WHERE \"客戶編號\" = ? AND \"期別\" >= ? AND "
                                   "\"期別\" <= ? AND \"種類\" = '大樂透' ORDER BY \"期別\", \"序號\""),
                    {Code, First, Last}, QStringLiteral("二星碰數"), Rows);
}
BENCHMARK(BareSelect)->Unit(benchmark::kMillisecond);

void PeriodModel(benchmark::State& state) {
  db::Database& db = *shared().db;
  statements::PeriodOptions options;
  options.game = GameKind::DaLeTou;
  options.unitPrices = true;
  for (auto _ : state) {
    // The source is read again on each pass, so the time covers the queries as well as the render.
    auto source = statements::LoadPeriodSource(db, Code, GameKind::DaLeTou, First, Last);
    const auto m = statements::RenderPeriodCombinationReport(source->bets, source->customer->prices, options);
    benchmark::DoNotOptimize(m.drawGrid.rows.size());
    // For 30 draws this is 1 + 90 + 4 = 95 rows, three of them for each draw.
    if (m.drawGrid.rowCount() != 1 + 3 * Draws + 4) state.SkipWithError("draw rows missing");
  }
}
BENCHMARK(PeriodModel)->Unit(benchmark::kMillisecond);

void ScreenRenderAndPageImage(benchmark::State& state) {
  bench::offscreenApp("statements_period_bench");
  bench::ScreenContext lent(shared());
  app::AppContext& ctx = lent.ctx;
  ReportParameters report;
  report.ReportGameIndex = 0;
  report.ReportPeriod = First;
  report.ReportCustomerCode = Code;
  {
    statements::ui::prn期間碰數 screen(*ctx.main, ctx.login, ctx.dataDir, report);
    // click() emits the clicked signal, which setChecked() would not. The option and the range are
    // set before LoadRangeCustomers is called, all ahead of the timed loop.
    screen.Option1[2]->click();
    screen.DataCombo2->setEditText(First);
    screen.DataCombo3->setEditText(Last);
    screen.LoadRangeCustomers();
    for (auto _ : state) {
      // Each click flips the box, so the passes alternate between its two states and the time
      // averages both.
      screen.Check1->click();  // one render of the whole page
      benchmark::DoNotOptimize(bench::pageImage(*screen.Picture1));
    }
    // Read after the loop, so it gives the page height left by the last render.
    state.counters["page_twips"] = screen.Picture1->sizeTwips().height();
  }
}
BENCHMARK(ScreenRenderAndPageImage)->Unit(benchmark::kMillisecond);

}  // namespace
