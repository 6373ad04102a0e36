/*
 * Filters the whole application's events and runs the load before a press or key reaches the
 * screen, holding that input back when the load fails.
 */
#include "widgets/LoadAtNextInput.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "widgets/MessageBoxes.h"

namespace tovak::widgets {

LoadAtNextInput::LoadAtNextInput(QWidget* screen, std::function<Status()> load)
    : QObject(screen), screen_(screen), load_(std::move(load)) {
  QCoreApplication::instance()->installEventFilter(this);
}

LoadAtNextInput::~LoadAtNextInput() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool LoadAtNextInput::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (loading_ || !screen_ ||
      (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::KeyPress))
    return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || (w != screen_ && !screen_->isAncestorOf(w))) return false;
  if (t == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return false;
  // Input arriving while load_ runs passes through instead of starting a second load.
  loading_ = true;
  const Status loaded = load_();
  loading_ = false;
  if (loaded) {
    // deleteLater, since this method is still running; the filter goes at once so that no further
    // input loads again.
    deleteLater();
    QCoreApplication::instance()->removeEventFilter(this);
    return false;
  }
  showError(screen_, loaded.error());
  return true;
}

}  // namespace tovak::widgets
