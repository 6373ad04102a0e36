/*
 * Watches ShortcutOverride, which Qt sends before the key press itself, and stops a box from
 * claiming a key that belongs to an enabled action of the screen.
 */
#include "betting/ui/ScreenKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace tovak::betting::ui {

ScreenKeys::ScreenKeys(QWidget* screen) : QObject(screen), screen_(screen) {
  for (QWidget* w : screen->findChildren<QWidget*>()) w->installEventFilter(this);
}

bool ScreenKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
  const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
  // The actions are read at each key, so ones added or disabled later count.
  for (const QAction* a : screen_->actions())
    if (a->isEnabled() && a->shortcuts().contains(pressed)) {
      event->ignore();  // not the box's: the shortcut runs
      return true;
    }
  return QObject::eventFilter(watched, event);
}

}  // namespace tovak::betting::ui
