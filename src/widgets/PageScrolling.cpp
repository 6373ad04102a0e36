#include "widgets/PageScrolling.h"

#include <algorithm>

namespace tovak::widgets {

int wheelScrolledValue(int value, int wheelDelta, int maximum) {
  const int step = wheelDelta / 12;  // C++ division truncates toward zero
  return std::clamp(value - step, 0, maximum);
}

}  // namespace tovak::widgets
