#include "core/NextCommand.h"

#include <QThread>
#include <QTimer>

namespace tovak {
namespace {
void whenLoopAtOrBelow(QObject* context, int level, std::function<void()> f, int waitMs) {
  QTimer::singleShot(waitMs, context, [context, level, f = std::move(f)]() mutable {
    if (QThread::currentThread()->loopLevel() > level) {
      // A box of the command is still open: look again a little later, not at every turn.
      whenLoopAtOrBelow(context, level, std::move(f), 50);
      return;
    }
    f();
  });
}
}  // namespace

void atNextCommand(QObject* context, std::function<void()> f) {
  whenLoopAtOrBelow(context, QThread::currentThread()->loopLevel(), std::move(f), 0);
}

}  // namespace tovak
