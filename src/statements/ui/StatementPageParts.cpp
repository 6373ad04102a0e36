/*
 * Holds the building blocks that report screens share: fonts, labels and grids placed in twips,
 * the group and customer lists, and the checks and messages of a batch. The functions keep no
 * state of their own; what must last, such as a label's first place, is stored on the widget. In
 * the lists and grids row 0 is the heading, so customers start at row 1. A batch takes its rows
 * from selectedListRows, its target from batchFolder, and ends in reportFailures.
 */
#include "statements/ui/StatementPageParts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>

#include <algorithm>
#include <array>

#include "core/RocDate.h"
#include "masterdata/Groups.h"
#include "widgets/ColumnLimit.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/NameRows.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PageText.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {

QFont pageFont(double points) {
  QFont f(QStringLiteral("新細明體"));
  // Sized in pixels at 96 to the inch, so the screen's own resolution does not change the layout:
  // 12 points give 16 pixels, 9 give 12.
  f.setPixelSize(qRound(points * 96 / 72));
  return f;
}

QLabel* pageLabel(QWidget* parent, const QString& text, const QRect& twips, double points) {
  auto* l = new QLabel(text, parent);
  l->setFont(pageFont(points));
  l->setGeometry(widgets::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return l;
}

void setFittedText(QLabel* label, const QString& text, const QWidget* beside, double points) {
  // Each fit starts again from the label's own place, kept at the first one.
  const char* own = "ownPlace";
  if (!label->property(own).isValid()) label->setProperty(own, label->geometry());
  const QRect at = label->property(own).toRect();
  using widgets::TwipsPerPixel;
  const QRect twips(at.x() * TwipsPerPixel, at.y() * TwipsPerPixel, at.width() * TwipsPerPixel,
                    at.height() * TwipsPerPixel);
  std::vector<widgets::TextRoom> rooms{{twips}};
  // True only if the box stands to the right of the label's left edge and overlaps it in height.
  // For a label at y 40 that is 20 high, bottom() is 59: a box starting at 50 is beside it, one
  // starting at 60 is not.
  if (beside && beside->x() > at.x() && beside->y() < at.bottom() && at.y() < beside->y() + beside->height()) {
    // The corner before the box, from the page's top down to the label's foot: the name stands
    // on its own line and takes lines above it, from its own left or, for the longest, the page's.
    const int right = beside->x() * TwipsPerPixel - 60;
    const int foot = twips.y() + twips.height();
    // Both rooms end 60 twips before the box and at the label's foot. They replace the label's own
    // place, which would run under the box.
    rooms = {{QRect(twips.x(), 0, right - twips.x(), foot), Qt::AlignLeft | Qt::AlignBottom},
             {QRect(0, 0, right, foot), Qt::AlignLeft | Qt::AlignBottom}};
  }
  widgets::showPageText(*label, widgets::fitPageText(QStringLiteral("新細明體"), points, text, rooms));
}

QString printTime() { return GeneralDateText(QDateTime::currentDateTime()); }

widgets::FlexGrid* pageGrid(QWidget* page, const QStringList& header, const std::vector<int>& widths, int rowTwips,
                            int fontPixels) {
  auto* g = new widgets::FlexGrid(page);
  QFont f = pageFont();
  f.setPixelSize(fontPixels);
  g->setFont(f);
  g->setRows(1);
  g->setCols(int(header.size()));
  g->setFixedRows(1);
  g->setFixedCols(1);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setFrameShape(QFrame::NoFrame);
  // Qt headers otherwise hold columns and rows to a minimum size, which would widen the narrow
  // ones.
  g->horizontalHeader()->setMinimumSectionSize(0);
  g->verticalHeader()->setMinimumSectionSize(0);
  for (int c = 0; c < header.size(); ++c) {
    g->setTextMatrix(0, c, header[c]);
    // widths needs an entry for every heading; the index is not checked.
    g->setColWidthTwips(c, widths[size_t(c)]);
  }
  g->setRowHeightTwips(0, rowTwips);
  return g;
}

void loadGroupList(widgets::DataCombo* combo, db::Database& db) {
  // The text is read before the rows are replaced and put back at the end, so reloading does not
  // lose a group the user typed.
  const QString keep = combo->currentText();
  auto groups = masterdata::loadGroups(db);
  QStringList names;
  // A failed read leaves the list empty without a message, and the text is still restored.
  if (groups)
    for (const auto& g : *groups) names << g.name;
  combo->setRows(names);
  // Must come before setEditText, which has no effect on a box that is not editable.
  combo->setEditable(true);
  widgets::limitToColumn(combo, QStringLiteral("群組"), QStringLiteral("名稱"));
  combo->setEditText(keep.isEmpty() ? QStringLiteral("全部") : keep);
}

void showCustomerList(widgets::FlexGrid* list, const QStringList& fields, const std::vector<QStringList>& rows) {
  list->bindRows(fields, rows);
  const std::array<int, 4> widths{270, 705, 1200, 495};
  // Only the first four columns get a width, fewer if the list has fewer.
  for (int c = 0; c < 4 && c < list->Cols(); ++c) list->setColWidthTwips(c, widths[size_t(c)]);
  // A long name goes on over more lines of a taller row, at the list's face.
  widgets::wrapNameRows(*list, 2);
}

QList<int> selectedListRows(const widgets::FlexGrid* list) {
  QList<int> rows;
  for (const QModelIndex& i : list->selectionModel()->selectedRows())
    if (i.row() >= 1) rows << i.row();
  // Qt does not promise the selection in row order, so picks of rows 5, 0 and 2 become 2, 5: the
  // heading is dropped and the rest sorted.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Takes the folder part of the chosen path, which must exist and be writable. Otherwise the error
// has already been shown when it is returned, so the caller only passes it on.
Result<QDir> batchFolder(QWidget* screen, const QString& chosen) {
  const QDir folder = QFileInfo(chosen).absoluteDir();
  if (folder.exists() && QFileInfo(folder.absolutePath()).isWritable()) return folder;
  const Error e{QStringLiteral("無法寫入資料夾: %1").arg(folder.absolutePath())};
  widgets::showError(screen, e);
  return e;
}

// An empty list means success and shows nothing. Otherwise each failure goes on its own line under
// the heading, so two failures make a message of three lines, and the same text is returned as the
// error.
Status reportFailures(QWidget* screen, Error heading, const QStringList& failed) {
  if (failed.isEmpty()) return {};
  heading.message += QLatin1Char('\n') + failed.join(QLatin1Char('\n'));
  widgets::showError(screen, heading);
  return heading;
}

}  // namespace tovak::statements::ui
