#pragma once
// A job timed back to back with its yardstick. The machine is shared, so wall times swing
// with other work; the process's CPU time swings much less and is reported beside them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace tovak::bench {

struct Timed {
  double wall = 0;  // seconds
  double cpu = 0;   // seconds of this process, user and system
};

inline double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

template <typename F>
Timed timed(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = processCpuSeconds();
  f();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), processCpuSeconds() - cpu};
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Pairs of (yardstick, job) runs, one pair an iteration; reported as <name>_ms and
// <name>_cpu_ms (the yardstick's medians) and x_<name>, x_<name>_cpu (median of the job over
// median of the yardstick).
class Pairs {
 public:
  void add(const Timed& yardstick, const Timed& job) {
    yardWall_.push_back(yardstick.wall);
    yardCpu_.push_back(yardstick.cpu);
    wall_.push_back(job.wall);
    cpu_.push_back(job.cpu);
  }
  void report(benchmark::State& state, const std::string& name) const {
    if (wall_.empty()) return;
    state.counters[name + "_ms"] = median(yardWall_) * 1000;
    state.counters[name + "_cpu_ms"] = median(yardCpu_) * 1000;
    state.counters["cpu_ms"] = median(cpu_) * 1000;
    state.counters["x_" + name] = median(wall_) / median(yardWall_);
    state.counters["x_" + name + "_cpu"] = median(cpu_) / median(yardCpu_);
  }

 private:
  std::vector<double> yardWall_, yardCpu_, wall_, cpu_;
};

}  // namespace tovak::bench
