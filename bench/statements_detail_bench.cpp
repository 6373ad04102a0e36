// The customer detail statement over a bet page of 1,000 lines on SQLite: the sheet's model
// (summary over all 1,000 bets) against a bare SELECT of the same rows, and one sheet drawn
// to a page image through the statement screen.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

#include "BenchScreens.h"
#include "app/AppContext.h"
#include "db/Query.h"
#include "statements/CustomerStatement.h"
#include "statements/ui/prn對帳單.h"
#include "widgets/ReportPage.h"

using namespace tovak;

namespace {

constexpr int Bets = 1000;
const QString Game = QStringLiteral("大樂透");
const QString Period = QStringLiteral("130503");

void fill(db::Database& db) {
  db::execute(db, QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"台649_港號賠率表\", "
                                 "\"台649_台號賠率表\", \"台649_台三賠率表\", \"二星B\", \"三星B\") VALUES "
                                 "('A', '甲', '客戶', 1, 1, 1, 80, 70)"));
  db::execute(db,
              QStringLiteral("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"星期\", \"號碼一\", "
                             "\"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\", \"號碼六\", \"特別號\") VALUES "
                             "(?, ?, '113/05/03', '五', '01', '12', '23', '34', '45', '46', '07')"),
              {Game, Period});
  db::Transaction tx(db);
  QSqlQuery q(db.handle());
  q.prepare(
      QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"客戶編號\", \"種類\", \"期別\", \"頁碼\", "
                     "\"連碰柱碰\", \"資料\", \"二星\", \"二星碰數\", \"三星\", \"三星碰數\", \"二星中獎\", "
                     "\"二星降碰\", \"碰漲備註\", \"備註\", \"下注金額\", \"中獎金額\") VALUES "
                     "(?, 'A', ?, ?, 1, ?, ?, 1, 10, 1, 10, ?, ?, ?, ?, 1500, ?)"));
  for (int i = 0; i < Bets; ++i) {
    // The five-digit padding keeps the text order of ORDER BY equal to the insert order: i = 7
    // gives "130503100007D".
    q.addBindValue(QStringLiteral("1305031%1D").arg(i, 5, 10, QLatin1Char('0')));
    q.addBindValue(Game);
    q.addBindValue(Period);
    q.addBindValue(i % 2 ? QStringLiteral("連碰") : QStringLiteral("柱碰"));
    q.addBindValue(QStringLiteral("01,05,12,17,23,28,34,40"));
    // The win count, the 備註 text and the prize of 900 hang on the same i % 3 test, so 334 rows
    // carry all three and the others none. The prizes add up to 300,600.
    q.addBindValue(i % 3 ? 0 : 2);
    q.addBindValue(i % 5 ? 0 : 1);
    // A null QString is bound as NULL, so rows without this text hold no value at all. The tests
    // on 3, 4 and 5 meet at multiples of 60, so rows 0, 60, 120 and so on have every optional
    // value set.
    q.addBindValue(i % 4 ? QString() : QStringLiteral("20,0,0,4,0,0"));
    q.addBindValue(i % 3 ? QString() : QStringLiteral("01 12,1,12 23,1,"));
    q.addBindValue(i % 3 ? 0 : 900);
    q.exec();
  }
  (void)tx.commit();
}

bench::BenchDb& shared() { return bench::sharedBenchDb<fill>(); }

statements::CustomerStatementRequest request(db::Database& db) {
  statements::CustomerStatementRequest r;
  r.name = QStringLiteral("甲");
  r.game = GameKind::DaLeTou;
  r.period = Period;
  r.page = QStringLiteral("1");
  r.sheet = QStringLiteral("1");
  // BM_SheetModel builds its request ahead of its loop, so this customer query stays out of the
  // measured time.
  r.listed = *statements::LoadStatementCustomers(db, GameKind::DaLeTou, Period, QStringLiteral("全部"), std::nullopt);
  return r;
}

void BM_BareSelect(benchmark::State& state) {
  auto& db = *shared().db;
  for (auto _ : state) {
    // The four conditions repeat what fill wrote into every bet, so all 1,000 rows match.
    auto q = db::exec(db,
                      QStringLiteral("SELECT * FROM \"下注資料\" WHERE \"客戶編號\" = ? AND \"頁碼\" = ? AND "
                                     "\"期別\" = ? AND \"種類\" = ? ORDER BY \"編號\""),
                      {QStringLiteral("A"), 1, Period, Game});
    int rows = 0;
    const int columns = q->record().count();
    while (q->next()) {
      // Reading each value makes the pass pay for fetching the columns and not just for stepping
      // through the rows.
      for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(q->value(c));
      ++rows;
    }
    if (rows != Bets) state.SkipWithError("rows missing");
  }
}
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond);

void BM_SheetModel(benchmark::State& state) {
  auto& db = *shared().db;
  const auto r = request(db);
  for (auto _ : state) {
    auto sheet = statements::RenderCustomerStatement(db, r);
    // The count checked is the 20 lines of a single sheet, not the 1,000 bets behind it.
    if (sheet.lines.size() != 20) state.SkipWithError("sheet not rendered");
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_SheetModel)->Unit(benchmark::kMillisecond);

void BM_SheetPageImage(benchmark::State& state) {
  // Qt needs a QApplication before the first widget, so this comes ahead of the context and the
  // screen.
  bench::offscreenApp("statements_bench");
  bench::ScreenContext lent(shared());
  app::AppContext& ctx = lent.ctx;
  // The values go in by position, so they must keep the order in which ReportParameters takes
  // them.
  const ReportParameters report{true, 2, QStringLiteral("A"), {}, Period, 1, {}, {}};
  {
    statements::ui::prn對帳單 screen(*ctx.main, ctx.login, ctx.dataDir, report);
    // The screen is built and shown before the loop, so a pass times only the render and the
    // image.
    screen.show();
    for (auto _ : state) {
      screen.RenderCustomerStatement();
      benchmark::DoNotOptimize(bench::pageImage(*screen.Picture1));
    }
  }
}
BENCHMARK(BM_SheetPageImage)->Unit(benchmark::kMillisecond);

}  // namespace
