#pragma once
// The main of a benchmark program over throwaway databases.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <functional>

namespace tovak::bench {

// Runs the benchmarks named on the command line; dropDatabases runs before the program
// ends, as connections cannot outlive Qt's SQL statics.
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& dropDatabases) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  dropDatabases();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tovak::bench
