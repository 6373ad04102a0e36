#pragma once
#include <QString>
#include <QStringList>

#include <optional>

#include "prizecheck/ScreenGrids.h"

class QWidget;
namespace tovak::widgets {
class FlexGrid;
}

// The grid helpers the tabs of the prize check screen share.
namespace tovak::prizecheck::ui {

// Puts a grid's fill in whole: its columns in row 0, then its rows from row 1.
void putGrid(widgets::FlexGrid* g, const GridFill& fill);
// Rewrites the cells of the rows the grid holds as the fill gives them; the grid keeps
// its rows, columns and current cell.
void putCells(widgets::FlexGrid* g, const GridFill& fill);
// The current data row, -1 with none.
int chosenRow(const widgets::FlexGrid* g);
std::optional<QString> chosenText(const widgets::FlexGrid* g, int col);
void makeCurrent(widgets::FlexGrid* g, int row);
// The colour legend of the bet sheets: four boxes with their captions, then two notes.
void addLegend(QWidget* tab, int left, int top, const QStringList& notes);
// A style sheet setting one colour property, e.g. "color" or "background-color".
QString colourStyle(const char* property, BgrColour colour, const char* selector = nullptr);
// The bet sheet with only its heading row.
void resetSheet(widgets::FlexGrid* g);
// A page or period summary with only its heading row.
void resetSummary(widgets::FlexGrid* g);

}  // namespace tovak::prizecheck::ui
