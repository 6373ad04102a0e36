#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "core/BetKinds.h"
#include "prizecheck/QueryRows.h"

class QWidget;
namespace tovak::widgets {
class FlexGrid;
}

// The grid helpers the tabs of the prize check screen share.
namespace tovak::prizecheck::ui {

// Headings of the kinds' columns: in the order the screens list the kinds, or in their
// stored order (the result grid, which sums the stored columns in that order).
inline QStringList kindCaptions(bool storedOrder = false) {
  QStringList out;
  for (int i = 0; i < BetRowKindCount; ++i) out << QString::fromUtf8((storedOrder ? betKindAtRowColumn(i) : betKindAt(i)).caption);
  return out;
}

QString cellText(const QVariant& v);
// A grid holding only its heading row, with these headings from column 0.
void resetGrid(widgets::FlexGrid* g, const QStringList& headings);
// Rows of a list in a grid: field f in column f + 1, the field names as headings.
void showRows(widgets::FlexGrid* g, const Rows& rows);
// The current data row, -1 with none.
int chosenRow(const widgets::FlexGrid* g);
std::optional<QString> chosenText(const widgets::FlexGrid* g, int col);
void makeCurrent(widgets::FlexGrid* g, int row);
// Equal neighbouring cells of a column shown as one.
void mergeEqual(widgets::FlexGrid* g, int col);
// The colour legend of the bet sheets: four boxes with their captions, then two notes.
void addLegend(QWidget* tab, int left, int top, const QStringList& notes);
// The ten-column bet sheet with its headings and widths, holding only its heading row.
void resetSheet(widgets::FlexGrid* g);
void resetSummary(widgets::FlexGrid* g);
void resetPageList(widgets::FlexGrid* g);

}  // namespace tovak::prizecheck::ui
