/*
 * Builds, fills and watches the list from which a rate table is picked. Filling leaves no row
 * current and returns the row to choose, which the caller then makes current itself. The watcher
 * passes a row change on to the screen or takes it back if the screen refuses to leave.
 */
#include "masterdata/ui/RateTableList.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTimer>

#include <memory>

#include "widgets/Controls.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

namespace tovak::masterdata::ui {

widgets::FlexGrid* makeRateTableList(QWidget* parent, const QRect& geometry) {
  auto* list = new widgets::FlexGrid(parent);
  list->setObjectName(QStringLiteral("VSFlexGrid2"));
  list->setGeometry(geometry);
  list->setCols(3);
  list->setRows(1);
  list->setTextMatrix(0, 1, QStringLiteral("編號"));
  list->setTextMatrix(0, 2, QStringLiteral("名稱"));
  const int widths[] = {270, 495, 1200};
  for (int c = 0; c < 3; ++c) list->setColWidthTwips(c, widths[c]);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  return list;
}

int fillRateTableList(widgets::FlexGrid* list, const std::vector<std::pair<QString, QString>>& tables,
                      const QString& select) {
  // Cutting back to the heading first drops the old data rows and whatever they held.
  list->setRows(1);
  list->setRows(static_cast<int>(tables.size()) + 1);
  int chosen = tables.empty() ? -1 : 1;
  for (size_t i = 0; i < tables.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    list->setTextMatrix(row, 1, tables[i].first);
    list->setTextMatrix(row, 2, tables[i].second);
    if (tables[i].first == select) chosen = row;
  }
  // With no current cell, choosing any row afterwards counts as a change of row, even the same row
  // number as before.
  list->setCurrentIndex({});
  return chosen;
}

// The flag filling is captured by reference, so it must live as long as the list's connection.
void watchRateTableList(widgets::FlexGrid* list, const bool& filling, std::function<bool()> mayLeave,
                        std::function<void(int row)> choose) {
  // The handler and the timer's lambda share this one flag; without it, going back would ask
  // mayLeave again.
  auto goingBack = std::make_shared<bool>(false);
  QObject::connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, list,
                   [list, &filling, goingBack, mayLeave = std::move(mayLeave), choose = std::move(choose)](
                       const QModelIndex& now, const QModelIndex& before) {
                     if (filling || *goingBack || !now.isValid()) return;
                     if (mayLeave()) return choose(now.row());
                     // The view is still handling the click or key that moved it: go back after it (to no
                     // row when none was current, as after 新增 of a table not yet stored).
                     const int row = before.row(), col = before.column();
                     // The list is the timer's context, so the call is dropped if the list is
                     // destroyed first.
                     QTimer::singleShot(0, list, [list, goingBack, row, col] {
                       *goingBack = true;
                       if (row < 0) {
                         list->selectionModel()->clear();
                       } else {
                         list->selectionModel()->setCurrentIndex(
                             list->model().index(row, col),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                       }
                       *goingBack = false;
                     });
                   });
}

QPushButton* rateButton(QWidget* parent, const QString& text, const QString& name, int x, int y) {
  return widgets::commandButton(parent, name, text, widgets::twipsRect(x, y, 855, 375));
}

}  // namespace tovak::masterdata::ui
