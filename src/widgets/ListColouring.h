#pragma once
#include <QColor>

#include "core/Result.h"

class QTreeWidget;

namespace tovak::widgets {

// Which screen's behaviour ColorListviewRow follows.
enum class ListColouring {
  ReportScreen,    // RowNbr names a row: its third column bold in RowColor
  BetEntry,        // RowNbr names a column: its non-empty cells bold in RowColor
  CustomerScreen,  // RowNbr names a column: coloured, "上組" in column 13 red
};

// Colours the text of rows or cells of a list in report layout. Rows are numbered from
// 1; column 0 is a row's own text and column k its sub-item k. RowNbr 0 means every row.
// A failure (a row or sub-item that is not there) ends the call and keeps what was done;
// the customer screen shows it, the others pass over it silently. Either way it is
// returned.
Status ColorListviewRow(QTreeWidget* LV, long RowNbr, const QColor& RowColor,
                        ListColouring behaviour = ListColouring::ReportScreen);

}  // namespace tovak::widgets
