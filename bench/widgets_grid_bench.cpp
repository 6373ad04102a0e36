// The grid's row fit on the size of a busy day's summary: 684 rows of 28 columns, the names'
// column joined where a name repeats, every text fitted to its wrapped height.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

#include "widgets/FlexGrid.h"

using tovak::widgets::FlexGrid;

namespace {

void offscreenApp() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QByteArray name("widgets_grid_bench");
  static int argc = 1;
  static char* argv[] = {name.data(), nullptr};
  static QApplication app(argc, argv);
}

void fillSummaryLike(FlexGrid& g, int rows) {
  g.setRows(rows);
  g.setCols(28);
  for (int c = 0; c < g.Cols(); ++c) g.setColWidthTwips(c, c == 2 ? 1095 : 600);
  g.setFreeMerge(true);
  g.setMergeCol(2, true);
  for (int r = 1; r < rows; ++r) {
    // Each party holds three rows (its pages); every fifth has a name longer than its cell.
    const int party = r / 3;
    g.setTextMatrix(r, 1, QStringLiteral("C%1").arg(party, 4, 10, QLatin1Char('0')));
    g.setTextMatrix(
        r, 2, party % 5 ? QStringLiteral("客戶%1").arg(party) : QStringLiteral("很長的客戶名稱第%1號").arg(party));
    for (int c = 3; c < g.Cols(); ++c) g.setTextMatrix(r, c, QString::number((r * 31 + c * 7) % 1000));
  }
}

void BM_AutoSizeRows_Summary684x28(benchmark::State& state) {
  offscreenApp();
  FlexGrid g;
  fillSummaryLike(g, 684);
  for (auto _ : state) g.autoSizeRows(1, g.Cols() - 1, 240);
}

}  // namespace

BENCHMARK(BM_AutoSizeRows_Summary684x28)->Unit(benchmark::kMillisecond);

namespace {
// A list of 1,000 rows of 28 columns filled with texts and colours.
void BM_FillCells_1000x28(benchmark::State& state) {
  offscreenApp();
  for (auto _ : state) {
    FlexGrid g;
    g.setRows(1);
    g.setCols(28);
    g.setRows(1001);
    g.writeCells([&] {
      for (int r = 1; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) {
          g.setTextMatrix(r, c, QString::number(r * c));
          g.setCellBackColor(r, c, Qt::yellow);
        }
    });
  }
}
}  // namespace
BENCHMARK(BM_FillCells_1000x28)->Unit(benchmark::kMillisecond);
