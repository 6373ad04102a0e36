/*
 * Keeps a widget inside a tab page aligned with the whole tab control. Event filters on the page
 * and the tab control place it again on resize, move or show.
 */
#include "widgets/TabArea.h"

#include <QEvent>
#include <QTabWidget>

namespace tovak::widgets {

TabArea* TabArea::add(QTabWidget* tabs, const QString& caption) {
  auto* page = new QWidget;
  tabs->addTab(page, caption);
  return new TabArea(tabs, page);
}

TabArea::TabArea(QTabWidget* tabs, QWidget* page) : QWidget(page), tabs_(tabs), page_(page) {
  page->installEventFilter(this);
  tabs->installEventFilter(this);
  follow();
}

QRect TabArea::shownRect() const { return QRect(mapFrom(page_, QPoint(0, 0)), page_->size()); }

bool TabArea::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) follow();
  return QWidget::eventFilter(watched, event);
}

void TabArea::follow() {
  // A page 30 pixels below the tab control's top puts the area at y = -30 within the page.
  const QPoint offset = page_->mapTo(tabs_, QPoint(0, 0));
  setGeometry(QRect(-offset, tabs_->size()));
}

}  // namespace tovak::widgets
