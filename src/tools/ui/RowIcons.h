#pragma once
#include <QIcon>

namespace tovak::tools::ui {

// The list row pictures by image index: 1 plain row, 2 number of the trial draw,
// 3 rings, 4 number of a known draw; any other index has none.
QIcon rowIcon(int image);

}  // namespace tovak::tools::ui
