#pragma once
// Posting benchmarks' common run: a fresh database per run, station A, and kBets place-bet
// commands for customer C001 王 and upper U01 上 on period 115001 drawn 115/01/02.
#include <benchmark/benchmark.h>

#include <QDateTime>

#include <memory>
#include <optional>
#include <string>

#include "BenchDb.h"
#include "betting/PlaceBet.h"

namespace tovak::bench {

inline betting::PlaceBetInput postingInput() {
  betting::PlaceBetInput in;
  in.period = QStringLiteral("115001");
  in.drawDate = QStringLiteral("115/01/02");
  in.customerCode = QStringLiteral("C001");
  in.customerName = QStringLiteral("王");
  in.upperCode = QStringLiteral("U01");
  in.upperName = QStringLiteral("上");
  in.workstationClock = QDateTime(QDate(2026, 1, 2), QTime(10, 0));
  return in;
}

// Station A's place-bet command on a database.
struct Poster {
  LoginState login;
  engine::EngineState engine;
  betting::BetSerialState serials;
  betting::PlaceBetContext ctx;
  betting::PlaceBetInput in = postingInput();
  explicit Poster(db::Database& db) : ctx{db, login, engine, serials, {}} { login.StationCode = QStringLiteral("A"); }
  // Posts bets bets, bet i as betOf(i, in) makes it, each stored on both sides; the failure
  // of the first bet not stored, if any.
  template <typename BetOf>
  std::optional<std::string> post(int bets, BetOf betOf) {
    for (int i = 0; i < bets; ++i) {
      betOf(i, in);
      const auto out = betting::PlaceBet(ctx, in);
      if (out.message || out.written.size() != 2)
        return out.message ? out.message->message.toStdString() : std::string("not written");
    }
    return std::nullopt;
  }
};

// Posts bets bets, bet i as betOf(i, in) makes it, each stored on both sides; open gives the
// run's database with its parties and draw. Reports wall seconds per 1,000 bets.
template <typename Open, typename BetOf>
void postBets(benchmark::State& state, db::Profile profile, int bets, Open open, BetOf betOf) {
  if (profile == db::Profile::Server && qEnvironmentVariableIsEmpty("TOVAK_TEST_PG")) {
    state.SkipWithError("TOVAK_TEST_PG not set");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<BenchDb> b = open(profile);
    Poster poster(*b->db);
    state.ResumeTiming();
    if (auto failed = poster.post(bets, betOf)) {
      state.SkipWithError(failed->c_str());
      return;
    }
  }
  state.counters["s_per_1000_bets"] =
      benchmark::Counter(bets / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace tovak::bench
