#pragma once
// The yardstick of a model: its rows read by a bare SELECT.
#include <benchmark/benchmark.h>

#include <QString>
#include <QVariantList>

#include "db/Query.h"

namespace tovak::bench {

// Each iteration runs the query and sums `column` over its rows; a row count other than `rows`
// spoils the run.
inline void bareSelect(benchmark::State& state, db::Database& db, const QString& sql, const QVariantList& binds,
                       const QString& column, int rows) {
  for (auto _ : state) {
    auto q = db::exec(db, sql, binds);
    int n = 0;
    double sum = 0;
    while (q->next()) {
      sum += q->value(column).toDouble();
      ++n;
    }
    benchmark::DoNotOptimize(sum);
    if (n != rows) state.SkipWithError("fixture rows missing");
  }
}

}  // namespace tovak::bench
