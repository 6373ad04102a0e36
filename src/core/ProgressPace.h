#pragma once
#include <QtGlobal>

#include <functional>

namespace tovak {

// How often a long job's screen shows its progress: the first step, the last, and between
// them at most `perSecond` times a second, so that painting the bar and turning the event
// loop cost nothing beside the job. Every progress bar of a long job asks one of these.
class ProgressPace {
 public:
  // clockMs: a steady clock in milliseconds (the default is the process's monotonic clock).
  explicit ProgressPace(int perSecond = 25, std::function<qint64()> clockMs = {});
  // Whether step `done` of `total` is to be shown now (total 0 or less: unknown).
  bool due(qint64 done, qint64 total);

 private:
  qint64 gapMs_;
  std::function<qint64()> clock_;
  qint64 last_ = 0;
  bool shown_ = false;
};

}  // namespace tovak
