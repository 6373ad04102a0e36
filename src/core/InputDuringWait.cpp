#include "core/InputDuringWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace tovak {
namespace {

bool isInput(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

// Swallows input until its own posted events have gone round a few times: the window
// system's queued events are delivered after the posted ones of each pass of the event loop,
// and an event posted while the posted ones are delivered waits for the next pass.
class InputDrop : public QObject {
 public:
  InputDrop() { QCoreApplication::instance()->installEventFilter(this); }
  void again() { passes_ = 0; }
  bool finished() const { return finished_; }
  bool eventFilter(QObject*, QEvent* e) override { return isInput(e->type()); }
  bool event(QEvent* e) override {
    if (e->type() != Pass) return QObject::event(e);
    if (++passes_ < 3)
      QCoreApplication::postEvent(this, new QEvent(Pass));
    else {
      finished_ = true;
      deleteLater();
    }
    return true;
  }
  void start() { QCoreApplication::postEvent(this, new QEvent(Pass)); }
  static constexpr QEvent::Type Pass = static_cast<QEvent::Type>(QEvent::User + 0x352);

 private:
  int passes_ = 0;
  bool finished_ = false;
};

QPointer<InputDrop> current;
int noticedMs = 700;

}  // namespace

int noticedWaitMs() { return noticedMs; }
void setNoticedWaitMs(int ms) { noticedMs = ms; }

void dropInputMadeSoFar() {
  if (!QCoreApplication::instance()) return;
  if (current && !current->finished()) {
    current->again();
    return;
  }
  current = new InputDrop;
  current->start();
}

}  // namespace tovak
