#pragma once
#include <QWidget>

class QTabWidget;

namespace tovak::widgets {

// The controls of a tab of the designed tab control are placed from the tab control's own
// top-left corner, tab strip included, while a Qt page starts below the strip. A TabArea
// covers the whole tab control from inside its page, so those places hold as designed; what
// lies under the strip is not seen.
class TabArea : public QWidget {
  Q_OBJECT
 public:
  // Adds a tab with the caption and returns the area to place its controls on.
  static TabArea* add(QTabWidget* tabs, const QString& caption);
  // The part of the area its page shows, in the area's coordinates.
  QRect shownRect() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TabArea(QTabWidget* tabs, QWidget* page);
  void follow();
  QTabWidget* tabs_;
  QWidget* page_;
};

}  // namespace tovak::widgets
