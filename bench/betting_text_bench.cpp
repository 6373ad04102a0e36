// Speed of the bet text box: a thousand-item range on the 特三尾 tab, with about as many
// nested passes, and a mix of texts typed key by key.
#include <benchmark/benchmark.h>

#include <QString>
#include <vector>

#include "betting/BetTextEditor.h"

using namespace tovak;
using namespace tovak::betting;

namespace {
// Feeds key strings to the bet text editor and times what the keys set off. TypeRange starts each
// pass with a new engine and editor, so a pass never sees text left by the one before.
// TypeMixedBets runs a list of short texts through one engine and fills in amounts after the keys,
// and FinalCheckOfLongText skips the editor and checks a finished text directly.
void TypeRange(benchmark::State& state, int tab, const char* keys) {
  for (auto _ : state) {
    engine::EngineState engine;
    BetTextEditor box(engine);
    box.tab = tab;
    box.typeKeys(QString::fromUtf8(keys));
    benchmark::DoNotOptimize(box.text().size());
  }
}
BENCHMARK_CAPTURE(TypeRange, thousand_tails, SpecialTail, "000-999")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TypeRange, hundred_tai, Tai, "00-99")->Unit(benchmark::kMicrosecond);

struct Typed {
  int tab;
  bool fiveBall;
  const char* keys;
};

// What an operator types on each tab, amounts included.
void TypeMixedBets(benchmark::State& state) {
  const std::vector<Typed> bets = {
      {Stars, true, "0102030405060708\r"},
      {Stars, true, "0102+0304+0506\r"},
      {Stars, false, "010203-04\r"},
      {Stars, true, ".5"},
      {Stars, true, "0102/\r"},
      {Special, false, "0513.3\r"},
      {Tai, true, ".3"},
      {SpecialTail, true, "012+"},
      {SpecialTail, true, "*1*"},
      {Sky, false, "010203*\r"},
      {Reverse, true, "05-16\r"},
      {FullCar, true, "0.\r"},
  };
  engine::EngineState engine;
  long long messages = 0;
  for (auto _ : state) {
    for (const auto& b : bets) {
      // A new editor for each text, so tab, text and messages start fresh while the engine carries
      // on.
      BetTextEditor box(engine);
      box.tab = b.tab;
      box.fiveBall = b.fiveBall;
      box.typeKeys(QString::fromUtf8(b.keys));
      // Has to follow the typing, because it reads which rows are enabled at that point; rows of
      // other tabs stay untouched.
      for (int row = 0; row < AmountRowCount; ++row)
        if (box.rows[static_cast<size_t>(row)].enabled && tabOfRow(row) == b.tab)
          box.setAmount(row, Side::Customer, QStringLiteral("10"));
      messages += static_cast<long long>(box.messages.size());
    }
  }
  benchmark::DoNotOptimize(messages);
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(bets.size()));
}
BENCHMARK(TypeMixedBets)->Unit(benchmark::kMicrosecond);

void FinalCheckOfLongText(benchmark::State& state) {
  QStringList items;
  // Pads to three digits, 7 to 007, so the joined text has 3,999 characters: 1,000 items and 999
  // commas.
  for (int i = 0; i < 1000; ++i) items << QString::number(i).rightJustified(3, QLatin1Char('0'));
  const QString text = items.join(QLatin1Char(','));
  for (auto _ : state) benchmark::DoNotOptimize(最後檢查(text, SpecialTail, true).result);
}
BENCHMARK(FinalCheckOfLongText)->Unit(benchmark::kMicrosecond);
}  // namespace
