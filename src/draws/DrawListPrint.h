#pragma once
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "draws/Draws.h"

namespace tovak::draws {

// The draw-list sheet: 25 rows a column, two columns a page, positions in twips from the
// top-left corner of the printable area.
inline constexpr int PrintRowsPerColumn = 25;
inline constexpr int PrintRowsPerPage = 50;

struct PrintCell {
  int page = 0;  // from 0
  int x = 0;
  int y = 0;
  QString text;
  int room = 0;  // twips to the rule the text must end before; 0: none
};

struct DrawListSheets {
  int pages = 1;
  std::vector<PrintCell> cells;
};

// The start and end boxes for the game's periods (greatest first): the oldest draw and
// the draw 50 places newer, or the newest when there are fewer.
std::optional<std::pair<QString, QString>> defaultPrintRange(const QStringList& periodsNewestFirst);

// Both boxes filled and the end not below the start, each read as a number: a range of
// one draw prints that draw.
bool printRangeAccepted(const QString& start, const QString& end);

// The draws whose period lies from start to end (as text), oldest first.
std::vector<Draw> drawsInRange(const std::vector<Draw>& draws, const QString& start, const QString& end);

// Cells of every page for the draws in printing order. No draw: one page with only the grid.
DrawListSheets layDrawList(const std::vector<Draw>& draws);

}  // namespace tovak::draws
