#include "widgets/ListColouring.h"

#include <QApplication>
#include <QTreeWidget>

#include "widgets/MessageBoxes.h"

namespace tovak::widgets {

namespace {

const QColor kRed(255, 0, 0);

Error outOfRange() { return Error{QStringLiteral("索引超出範圍"), QString()}; }

void setLook(QTreeWidgetItem* item, int column, const QColor& color, std::optional<bool> bold) {
  item->setForeground(column, color);
  if (bold) {
    QFont f = item->font(column);
    f.setBold(*bold);
    item->setFont(column, f);
  }
}

// A row shows a sub-item only when it was given one.
bool hasSubItem(const QTreeWidgetItem* item, int k) { return item->columnCount() > k; }

Status colour(QTreeWidget* LV, long RowNbr, const QColor& RowColor, ListColouring behaviour) {
  if (!LV) return Error{QStringLiteral("沒有清單")};
  const int rows = LV->topLevelItemCount();
  const int cols = LV->columnCount();
  if (RowNbr == 0) {
    for (int r = 0; r < rows; ++r)
      setLook(LV->topLevelItem(r), 0, RowColor,
              behaviour == ListColouring::CustomerScreen ? std::nullopt : std::optional(false));
    return {};
  }
  switch (behaviour) {
    case ListColouring::ReportScreen: {
      if (RowNbr < 1 || RowNbr > rows) return outOfRange();
      QTreeWidgetItem* item = LV->topLevelItem(int(RowNbr) - 1);
      if (!hasSubItem(item, 2)) return outOfRange();
      setLook(item, 2, RowColor, true);
      return {};
    }
    case ListColouring::BetEntry:
      for (int r = 0; r < rows; ++r) {
        QTreeWidgetItem* item = LV->topLevelItem(r);
        for (int c = 1; c <= cols - 1; ++c) {
          if (c != RowNbr) continue;
          if (!hasSubItem(item, c)) return outOfRange();
          if (!item->text(c).isEmpty()) setLook(item, c, RowColor, true);
        }
      }
      return {};
    case ListColouring::CustomerScreen:
      for (int r = 0; r < rows; ++r) {
        QTreeWidgetItem* item = LV->topLevelItem(r);
        for (int c = 1; c <= cols - 1; ++c) {
          if (c != RowNbr) continue;
          if (!hasSubItem(item, c)) return outOfRange();
          const bool upper = c == 12 && item->text(12) == QStringLiteral("上組");
          setLook(item, c, upper ? kRed : RowColor, std::nullopt);
        }
      }
      return {};
  }
  return {};
}

}  // namespace

Status ColorListviewRow(QTreeWidget* LV, long RowNbr, const QColor& RowColor, ListColouring behaviour) {
  Status s = colour(LV, RowNbr, RowColor, behaviour);
  if (!s.ok() && behaviour == ListColouring::CustomerScreen)
    showMessage(LV, s.error().message, QApplication::applicationDisplayName());
  return s;
}

}  // namespace tovak::widgets
