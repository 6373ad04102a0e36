#pragma once
#include <QtGlobal>

namespace tovak::widgets {

// Page scrolling: the scroll bar's value is the page's movement in screen pixels.
inline constexpr int PageScrollMaximum = 700;
// The value after one wheel message of the given distance (+120 a notch away from the
// user): the distance / 12, truncated toward zero, taken off and held within 0..maximum.
int wheelScrolledValue(int value, int wheelDelta, int maximum);

}  // namespace tovak::widgets
