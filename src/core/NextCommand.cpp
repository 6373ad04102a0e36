#include "core/NextCommand.h"

#include <QTimer>

namespace tovak {
namespace {
thread_local int openBoxes = 0;

void whenNoBoxOpen(QObject* context, std::function<void()> f, int waitMs) {
  QTimer::singleShot(waitMs, context, [context, f = std::move(f)]() mutable {
    if (openBoxes > 0) {
      // A box of the command is still open: look again a little later, not at every turn.
      whenNoBoxOpen(context, std::move(f), 50);
      return;
    }
    f();
  });
}
}  // namespace

CommandBox::CommandBox() { ++openBoxes; }
CommandBox::~CommandBox() { --openBoxes; }

void atNextCommand(QObject* context, std::function<void()> f) { whenNoBoxOpen(context, std::move(f), 0); }

}  // namespace tovak
