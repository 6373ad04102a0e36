/*
 * Thins out progress reports by remembering when the last one was let through and refusing those
 * that follow too soon.
 */
#include "core/ProgressPace.h"

#include <QElapsedTimer>

#include <algorithm>

namespace tovak {

namespace {
qint64 monotonicMs() {
  static const QElapsedTimer started = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return started.elapsed();
}
}  // namespace

// 25 a second gives a gap of 40 ms; max keeps a zero rate from dividing by zero.
ProgressPace::ProgressPace(int perSecond, std::function<qint64()> clockMs)
    : gapMs_(1000 / std::max(1, perSecond)), clock_(clockMs ? std::move(clockMs) : monotonicMs) {}

bool ProgressPace::due(qint64 done, qint64 total) {
  const qint64 now = clock_();
  const bool last = total > 0 && done >= total;
  if (shown_ && !last && now - last_ < gapMs_) return false;
  shown_ = true;
  last_ = now;
  return true;
}

}  // namespace tovak
