// Speed of the combination engine: tallies as typed at the bet screen, and the largest
// expansions the exposure screen and the price rises meet.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "engine/Expansion.h"
#include "engine/PriceRise.h"
#include "engine/Tallies.h"

using namespace tovak::engine;

namespace {
// One call to time: kind picks the case in BM_TalliesOfTypedTexts, and q goes to the tally
// unchanged as its second argument. A new kind needs its own case there, since the default branch
// takes whatever the cases before it leave.
struct Typed {
  int kind;  // 0 pairs, 1 triples, 2 quadruples, 3 full car, 4 天二, 5 天三, 6 numbers
  QString text;
  int q;
};

// A mix of the texts an operator types: flat lists, words, columns, split, full car, sky.
std::vector<Typed> typedTexts() {
  // The texts hold characters beyond ASCII, such as 車 and 單, so they are decoded explicitly as
  // UTF-8.
  const auto u = [](const char* s) { return QString::fromUtf8(s); };
  return {
      {0, u("01,02,03,04,05"), 39},
      {1, u("03,11,17,25,31,38"), 39},
      {2, u("01,05,09,13,17,21,25"), 49},
      {0, u("01,02+03,04,05+06"), 39},
      {1, u("01,02,03-04,05"), 39},
      {2, u("01,02+03,04+05,06+07,08"), 49},
      {1, u("01+02,03+單"), 39},
      {3, u("05,12,車"), 39},
      {3, u("單/"), 49},
      {4, u("01,02,03,04*"), 39},
      {5, u("01,02+03,04+05,06"), 39},
      {6, u("01,單"), 39},
      {0, u("全"), 49},
      {2, u("07,14,21,28,35,42,49,03"), 49},
  };
}

void BM_TalliesOfTypedTexts(benchmark::State& st) {
  // Built once before the loop, so the decoding above is not part of the measured time.
  const auto texts = typedTexts();
  std::int64_t sink = 0;
  for (auto _ : st) {
    for (const Typed& t : texts) {
      // texts is const, so each tally gets a QString of its own. The copy shares its data until
      // one side is changed, which keeps its cost small beside the tally.
      QString text = t.text;
      switch (t.kind) {
        case 0:
          sink += TallyTwoStarCombinations(text, t.q).combinations.value();
          break;
        case 1:
          sink += TallyThreeStarCombinations(text, t.q).combinations.value();
          break;
        case 2:
          sink += TallyFourStarCombinations(text, t.q).combinations.value();
          break;
        case 3:
          sink += TallyFullCarCombinations(text, t.q).value();
          break;
        case 4:
          sink += TallySkyTwoCombinations(text, t.q).combinations.value();
          break;
        case 5:
          sink += TallySkyThreeCombinations(text, t.q).combinations.value();
          break;
        default:
          sink += TallyBetNumbers(text, t.q);
          break;
      }
    }
  }
  // Every result has been added to sink, so using the sum once here is enough to stop the compiler
  // from dropping the calls.
  benchmark::DoNotOptimize(sink);
  // One iteration runs all 14 texts, so 1,000 iterations count as 14,000 items.
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(texts.size()));
  st.counters["tallies/s"] =
      benchmark::Counter(static_cast<double>(st.iterations() * texts.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TalliesOfTypedTexts);

// There are 49*48*47*46/24 = 211,876 ways to choose four of 49 numbers. The state lives outside
// the loop, so each call after the first starts with the lists the one before it left.
void BM_ExpandAllFourStars49(benchmark::State& st) {
  EngineState s;
  const QString all = QString::fromUtf8("全");
  for (auto _ : st) {
    const auto r = ExpandFourStarCombinations(s, all, 49);
    benchmark::DoNotOptimize(r.ok());
  }
  // Read once after the loop, so it shows the list as the last call left it and adds nothing to
  // the time.
  st.counters["keys"] = static_cast<double>(s.FourStarComboList.count());
}
BENCHMARK(BM_ExpandAllFourStars49)->Unit(benchmark::kMillisecond);

// The same measurement one size down: 49*48*47/6 = 18,424 ways to choose three of 49.
void BM_ExpandAllThreeStars49(benchmark::State& st) {
  EngineState s;
  const QString all = QString::fromUtf8("全");
  for (auto _ : st) {
    const auto r = ExpandThreeStarCombinations(s, all, 49);
    benchmark::DoNotOptimize(r.ok());
  }
  st.counters["keys"] = static_cast<double>(s.ThreeStarComboList.count());
}
BENCHMARK(BM_ExpandAllThreeStars49)->Unit(benchmark::kMillisecond);

// The car mark is expanded through the two-star function, so the keys are counted in
// TwoStarComboList.
void BM_ExpandFullCar42Numbers(benchmark::State& st) {
  EngineState s;
  QStringList nums;
  // Pads to two digits, so 1 becomes "01" and 42 stays "42". With the mark joined on below, the
  // text reads "01,02,...,42,車".
  for (int i = 1; i <= 42; ++i) nums << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
  const QString text = nums.join(',') + QString::fromUtf8(",車");
  for (auto _ : st) {
    const auto r = ExpandTwoStarCombinations(s, text, 49);
    benchmark::DoNotOptimize(r.ok());
  }
  st.counters["keys"] = static_cast<double>(s.TwoStarComboList.count());
}
BENCHMARK(BM_ExpandFullCar42Numbers)->Unit(benchmark::kMicrosecond);

void BM_PriceRiseOnAllFourStars49(benchmark::State& st) {
  EngineState s;
  for (auto _ : st) {
    // The four strings are made anew in each iteration, so every call gets the same input whatever
    // the previous one did with its arguments. Making them is part of the measured time.
    QString bet = QString::fromUtf8("全"), r2 = "1", r3 = "2", r4 = "3";
    benchmark::DoNotOptimize(ComputeComboPriceRise(s, bet, QStringLiteral("01,07,13,22"), r2, r3, r4, 49));
  }
}
BENCHMARK(BM_PriceRiseOnAllFourStars49)->Unit(benchmark::kMillisecond);
}  // namespace
