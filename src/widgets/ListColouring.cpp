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

// RowNbr 0: every row's own text, plain (bold kept on the customer screen).
void colourEveryRow(QTreeWidget* LV, const QColor& RowColor, ListColouring behaviour) {
  for (int r = 0; r < LV->topLevelItemCount(); ++r)
    setLook(LV->topLevelItem(r), 0, RowColor,
            behaviour == ListColouring::CustomerScreen ? std::nullopt : std::optional(false));
}

// The report screens: the third column of row RowNbr, bold.
Status colourReportRow(QTreeWidget* LV, long RowNbr, const QColor& RowColor) {
  if (RowNbr < 1 || RowNbr > LV->topLevelItemCount()) return outOfRange();
  QTreeWidgetItem* item = LV->topLevelItem(int(RowNbr) - 1);
  if (!hasSubItem(item, 2)) return outOfRange();
  setLook(item, 2, RowColor, true);
  return {};
}

// The bet entry and the customer screen: sub-item RowNbr of every row, when the list has that
// column; the bet entry's non-empty cells bold, the customer screen's "上組" in column 13 red.
Status colourColumn(QTreeWidget* LV, long RowNbr, const QColor& RowColor, ListColouring behaviour) {
  if (RowNbr < 1 || RowNbr > LV->columnCount() - 1) return {};
  const int c = int(RowNbr);
  for (int r = 0; r < LV->topLevelItemCount(); ++r) {
    QTreeWidgetItem* item = LV->topLevelItem(r);
    if (!hasSubItem(item, c)) return outOfRange();
    if (behaviour == ListColouring::BetEntry) {
      if (!item->text(c).isEmpty()) setLook(item, c, RowColor, true);
    } else {
      const bool upper = c == 12 && item->text(12) == QStringLiteral("上組");
      setLook(item, c, upper ? kRed : RowColor, std::nullopt);
    }
  }
  return {};
}

Status colour(QTreeWidget* LV, long RowNbr, const QColor& RowColor, ListColouring behaviour) {
  if (!LV) return Error{QStringLiteral("沒有清單")};
  if (RowNbr == 0) {
    colourEveryRow(LV, RowColor, behaviour);
    return {};
  }
  if (behaviour == ListColouring::ReportScreen) return colourReportRow(LV, RowNbr, RowColor);
  return colourColumn(LV, RowNbr, RowColor, behaviour);
}

}  // namespace

Status ColorListviewRow(QTreeWidget* LV, long RowNbr, const QColor& RowColor, ListColouring behaviour) {
  Status s = colour(LV, RowNbr, RowColor, behaviour);
  if (!s.ok() && behaviour == ListColouring::CustomerScreen)
    showMessage(LV, s.error().message, QApplication::applicationDisplayName());
  return s;
}

}  // namespace tovak::widgets
