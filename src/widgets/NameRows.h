#pragma once
#include <QHeaderView>

#include <vector>

#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

namespace tovak::widgets {

// A list's names: a long one goes on over more lines of a taller row, at the list's face;
// the other rows keep the list's own height.
inline void wrapNameRows(FlexGrid& grid, const std::vector<int>& cols) {
  grid.autoSizeRows(cols, grid.verticalHeader()->defaultSectionSize() * TwipsPerPixel);
}
inline void wrapNameRows(FlexGrid& grid, int col) { wrapNameRows(grid, std::vector<int>{col}); }

}  // namespace tovak::widgets
