/*
 * Reports a clicked row and a row reached by key through one signal.
 */
#include "widgets/ListView.h"

namespace tovak::widgets {

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { emit rowChosen(item); });
}

void ListView::keyPressEvent(QKeyEvent* event) {
  const QTreeWidgetItem* before = currentItem();
  QTreeWidget::keyPressEvent(event);
  // A key that leaves the current row unchanged emits nothing.
  if (QTreeWidgetItem* now = currentItem(); now && now != before) emit rowChosen(now);
}

}  // namespace tovak::widgets
