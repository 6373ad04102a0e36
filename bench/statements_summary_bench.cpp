// Speed of the statement summaries: one customer with 1,000 bet rows on 200 bet pages on SQLite.
// The model (read, layout, draw totals, one printed page) against a bare SELECT of the same
// rows; and the screen's layout pass with one printed page rendered to an image.
#include <benchmark/benchmark.h>

#include <QSqlQuery>

#include <memory>

#include "BareSelect.h"
#include "BenchScreens.h"
#include "db/Query.h"
#include "statements/SummaryPortrait.h"
#include "statements/SummarySources.h"
#include "statements/ui/prn對帳彙總h.h"
#include "statements/SummaryLandscape.h"
#include "statements/ui/prn對帳彙總.h"
#include "widgets/ReportPage.h"

using namespace tovak;

namespace {

const QString Period = QStringLiteral("130507");
const QString Code = QStringLiteral("C0001");
constexpr int Pages = 200;
// Times Pages this makes the 1,000 rows that BareSelect expects.
constexpr int RowsPerPage = 5;

void fill(db::Database& db) {
  db::execute(db,
              QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"二星B\", \"三星B\", \"全車B\") "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {Code, QStringLiteral("甲"), QStringLiteral("客戶"), 0.8, 0.7, 12});
  db::execute(db,
              QStringLiteral("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"星期\", \"號碼一\", "
                             "\"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\", \"號碼六\", \"特別號\") "
                             "VALUES ('大樂透', ?, '113/05/07', '二', '01', '02', '03', '04', '05', '06', '07')"),
              {Period});
  // The customer and the draw are inserted before this; the transaction spans the 1,000 bets.
  db::Transaction tx(db);
  QSqlQuery q(db.handle());
  q.prepare(
      QStringLiteral("INSERT INTO \"下注資料\" (\"客戶編號\", \"期別\", \"種類\", \"頁碼\", \"資料\", "
                     "\"下注金額\", \"二星碰數\", \"三星碰數\", \"二星中獎\", \"二星金額\", \"二星降碰\", "
                     "\"備註\", \"碰漲備註\") VALUES (?, ?, '大樂透', ?, '01,02,03', ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (int page = 1; page <= Pages; ++page)
    for (int r = 0; r < RowsPerPage; ++r) {
      // page + r takes five consecutive values on a page, so a page has at most one winning row.
      // Page 3 wins on its last row (3 + 4 = 7), page 7 on its first, and pages 1 and 2 have none.
      const bool hit = (page + r) % 7 == 0;
      // Bound in the order of the placeholders; 種類 and 資料 are literals in the SQL and take no
      // value. A winning row gets 1, 57, 0.5 and its 備註 text together, while the third row of each
      // page gets "2,0,1" whether it wins or not.
      for (const QVariant& v :
           QVariantList{Code, Period, page, 24.5, 3, 1, hit ? 1 : 0, hit ? 57 : 0, hit ? 0.5 : 0,
                        hit ? QStringLiteral("二 5.5,1,") : QString(), r == 2 ? QStringLiteral("2,0,1") : QString()})
        q.addBindValue(v);
      q.exec();
    }
  tx.commit();
}

bench::BenchDb& shared() { return bench::sharedBenchDb<fill>(); }

void BareSelect(benchmark::State& state) {
  bench::bareSelect(state, *shared().db,
                    QStringLiteral("SELECT * FROM \"下注資料\" WHERE \"客戶編號\" = ? AND \"期別\" = ? "
                                   "AND \"種類\" = '大樂透' ORDER BY \"頁碼\", \"序號\""),
                    {Code, Period}, QStringLiteral("二星碰數"), Pages * RowsPerPage);
}
BENCHMARK(BareSelect)->Unit(benchmark::kMillisecond);

// Printed page 1 of the draw, laid out afresh.
statements::SummaryRequest firstPage(bool pageTotals) {
  statements::SummaryRequest request;
  request.game = GameKind::DaLeTou;
  request.period = Period;
  request.relayout = true;
  request.options.pageTotals = pageTotals;
  return request;
}

void SummaryModel(benchmark::State& state) {
  db::Database& db = *shared().db;
  for (auto _ : state) {
    // Loading inside the loop puts the queries into the measured time, which makes the result
    // comparable with BareSelect.
    auto source = statements::LoadSummarySource(db, Code, Period, GameKind::DaLeTou, {});
    const statements::SummaryRequest request = firstPage(true);
    // The plan is new on each pass, so no layout is carried over from the pass before.
    statements::SummaryPagePlan plan;
    const auto page = statements::RenderSummaryPage(*source, request, plan);
    benchmark::DoNotOptimize(page.pageGrid.rows.size());
  }
}
BENCHMARK(SummaryModel)->Unit(benchmark::kMillisecond);

// The screen's layout pass (the customer list and printed page 1) and that page drawn to an image.
template <class Screen>
void screenLayoutAndPageImage(benchmark::State& state) {
  // Widgets need a QApplication, so this must come before the context and the screen.
  bench::offscreenApp("statements_bench");
  bench::ScreenContext lent(shared());
  app::AppContext& ctx = lent.ctx;
  ReportParameters report;
  report.ReportGameIndex = 2;
  report.ReportPeriod = Period;
  report.ReportCustomerCode = Code;
  // A Screen type must accept these five arguments and offer pickPeriod, Picture1 and plan(); the
  // template uses nothing else of it.
  Screen screen(*ctx.main, ctx.login, ctx.dataDir, ctx.CurrentGame, report);
  for (auto _ : state) {
    // The same period is picked on every pass, and that pick sets off the layout being timed. The
    // image has to follow it to show the new page.
    screen.pickPeriod(Period);
    benchmark::DoNotOptimize(bench::pageImage(*screen.Picture1));
  }
  // Taken once after the loop, from the plan the last pass left, so it adds nothing to the time.
  state.counters["printed_pages"] = screen.plan().total();
}

void LayoutAndPageImage(benchmark::State& state) { screenLayoutAndPageImage<statements::ui::prn對帳彙總h>(state); }
BENCHMARK(LayoutAndPageImage)->Unit(benchmark::kMillisecond);

// The landscape summary over the same rows: read, plan, draw totals and one printed page.
void LandscapeModel(benchmark::State& state) {
  db::Database& db = *shared().db;
  for (auto _ : state) {
    auto source = statements::LoadSummarySource(db, Code, Period, GameKind::DaLeTou, {});
    // Page totals are off here and on in SummaryModel, so the two times differ by more than the
    // page orientation.
    const statements::SummaryRequest request = firstPage(false);
    statements::SummaryPagePlan plan;
    const auto page = statements::RenderStatementSummaryLandscape(*source, request, plan);
    benchmark::DoNotOptimize(page.table.rows.size());
  }
}
BENCHMARK(LandscapeModel)->Unit(benchmark::kMillisecond);

// Shares its template with the portrait benchmark, so both screens go through the same steps and
// their times can be compared.
void LandscapeLayoutAndPageImage(benchmark::State& state) {
  screenLayoutAndPageImage<statements::ui::prn對帳彙總>(state);
}
BENCHMARK(LandscapeLayoutAndPageImage)->Unit(benchmark::kMillisecond);

}  // namespace
