#pragma once
#include <QIcon>

#include "tools/SimList.h"

class QTreeWidget;

namespace tovak::tools::ui {

// The list row pictures by image index: 1 plain row, 2 number of the trial draw,
// 3 rings, 4 number of a known draw; any other index has none.
QIcon rowIcon(int image);

// Shows a list: its columns (when it has them), rows with their pictures, back colour.
void drawList(QTreeWidget* view, const SimList& list);

}  // namespace tovak::tools::ui
