#pragma once
#include <QObject>

class QWidget;

namespace tovak::betting::ui {

// Keeps the shortcuts of a screen's actions the screen's own from every box of it: a box that
// would take such a key for itself (a line box takes Ctrl+U as "delete the line" on a Linux
// desktop) lets it go to the action. Covers the boxes the screen holds when it is made.
class ScreenKeys : public QObject {
 public:
  explicit ScreenKeys(QWidget* screen);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* screen_;
};

}  // namespace tovak::betting::ui
