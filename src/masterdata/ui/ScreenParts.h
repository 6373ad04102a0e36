#pragma once
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::masterdata::ui {

// A command button of these screens: caption, object name, place in twips; Enter never
// presses it by default.
inline QPushButton* makeButton(QWidget* parent, const char* caption, const char* name, int left, int top,
                               int width, int height = 375) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setGeometry(widgets::twipsRect(left, top, width, height));
  b->setAutoDefault(false);
  return b;
}

using widgets::mayDropEdits;

// Installed on a line edit: any mouse press selects its whole text.
class SelectAllOnPress : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress)
      if (auto* box = qobject_cast<QLineEdit*>(watched))
        QTimer::singleShot(0, box, [box] { box->selectAll(); });  // after the press places the cursor
    return false;
  }
};

}  // namespace tovak::masterdata::ui
