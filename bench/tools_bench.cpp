// Speed of one search pass of simulator 1 with its default boxes: generation, the five
// shifts and the tallies, without the pause before a tally.
#include <benchmark/benchmark.h>

#include "tools/Simulator.h"

using namespace tovak;
using namespace tovak::tools;

namespace {
QList<Draw> madeDraws(int count) {
  QList<Draw> out;
  for (int n = 1; n <= count; ++n) {
    std::array<QString, 6> numbers;
    for (int i = 0; i < 6; ++i)
      numbers[i] = QStringLiteral("%1").arg((n * 7 + i * 8) % 39 + 1, 2, 10, QLatin1Char('0'));
    out.append(makeDraw(QString::number(115000 + n), numbers));
  }
  return out;
}

void SearchPassSimulator1(benchmark::State& state) {
  SequenceRandom random;
  Simulator sim(simulatorVariant(1), random);
  sim.tallyPauseMs = 0;
  sim.draws = madeDraws(200);
  sim.rebuild();
  sim.start();
  int tallies = 0;
  for (auto _ : state) {
    if (sim.beginPass() == Simulator::Pass::Go) tallies += sim.searchPass();
    benchmark::DoNotOptimize(sim.PassesDrawn);
  }
  benchmark::DoNotOptimize(tallies);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SearchPassSimulator1);
}  // namespace
