/*
 * Draws a SimList into a tree widget and paints the small row pictures it uses. Data goes one way,
 * from list to view: each call to drawList() discards the old items and makes new ones, so
 * selections and item pointers do not survive it.
 */
#include "tools/ui/ListDrawing.h"

#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include <array>

#include "widgets/Twips.h"

namespace tovak::tools::ui {
namespace {
// Hands draw a painter on a transparent 16 × 16 pixmap, so the shapes below use pixel coordinates
// from 0 to 15.
template <class Draw>
QIcon painted(Draw draw) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return QIcon(pm);
}
QColor backColour(ListBack back) {
  switch (back) {
    case ListBack::Known:
      return QColor(192, 192, 255);
    case ListBack::Later:
      return QColor(128, 128, 128);
    default:
      return Qt::white;
  }
}
}  // namespace

QIcon rowIcon(int image) {
  // Painted once, at the first call, which must come after the application object exists because
  // pixmaps need it. Slot 0 is an empty icon so that the image number is the index.
  static const std::array<QIcon, 5> icons{
      QIcon(), painted([](QPainter& p) { p.fillRect(5, 5, 6, 6, QColor(220, 0, 0)); }), painted([](QPainter& p) {
        p.setBrush(QColor(255, 220, 0));
        p.setPen(Qt::black);
        p.drawEllipse(1, 1, 14, 14);
        p.drawPoint(5, 6);
        p.drawPoint(10, 6);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: from 200°
        // over 140° to 340° is the lower curve, a smile.
        p.drawArc(4, 5, 8, 7, 200 * 16, 140 * 16);
      }),
      painted([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 0, 0));
        p.drawEllipse(1, 1, 14, 14);
        p.setBrush(QColor(255, 220, 0));
        p.drawEllipse(4, 4, 8, 8);
        p.setBrush(QColor(220, 0, 0));
        p.drawEllipse(6, 6, 4, 4);
      }),
      painted([](QPainter& p) {
        p.fillRect(3, 6, 10, 8, QColor(255, 160, 200));
        p.fillRect(2, 4, 12, 3, QColor(255, 120, 170));
        p.fillRect(7, 4, 2, 10, QColor(200, 0, 80));
      })};
  return image >= 1 && image <= 4 ? icons[image] : QIcon();
}

void drawList(QTreeWidget* view, const SimList& list) {
  view->setUpdatesEnabled(false);
  view->clear();
  const int columns = static_cast<int>(list.columns.size());
  // Headings and widths are set only when the number of columns changes, so a width the user has
  // dragged survives the redraws.
  if (columns > 0 && view->columnCount() != columns) {
    QStringList titles;
    for (const ListColumn& c : list.columns) titles << c.title;
    view->setColumnCount(columns);
    view->setHeaderLabels(titles);
    for (int c = 0; c < columns; ++c) view->setColumnWidth(c, widgets::px(list.columns[c].widthTwips));
  }
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<int>(list.rows.size()));
  for (const ListRow& row : list.rows) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, row.text);
    // Column 0 holds row.text, so sub[0] goes to column 1.
    for (int s = 0; s < row.sub.size(); ++s) item->setText(s + 1, row.sub[s]);
    item->setIcon(0, rowIcon(row.image));
    items.append(item);
  }
  view->addTopLevelItems(items);
  QPalette p = view->palette();
  // Base is the palette colour item views paint behind their rows.
  p.setColor(QPalette::Base, backColour(list.back));
  view->setPalette(p);
  view->setUpdatesEnabled(true);
}

}  // namespace tovak::tools::ui
