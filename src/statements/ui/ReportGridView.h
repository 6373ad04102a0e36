#pragma once
#include "statements/ReportGrid.h"

namespace tovak::widgets {
class FlexGrid;
}

namespace tovak::statements::ui {

// Puts the cells, colours and bold of a built report grid into a FlexGrid.
void showReportGrid(widgets::FlexGrid& grid, const ReportGrid& cells);

}  // namespace tovak::statements::ui
