#pragma once
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "widgets/Controls.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::masterdata::ui {

// A command button of these screens: caption, object name, place in twips (most a row high).
inline QPushButton* makeButton(QWidget* parent, const char* caption, const char* name, int left, int top, int width,
                               int height = 375) {
  return widgets::commandButton(parent, QString::fromUtf8(name), QString::fromUtf8(caption),
                                widgets::twipsRect(left, top, width, height));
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
