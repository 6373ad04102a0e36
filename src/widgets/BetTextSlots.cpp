/*
 * Maps a 1-based slot number to a pixel-like position, the left edge wrapping by width and the
 * line by slot count.
 */
#include "widgets/BetTextSlots.h"

#include <cmath>

namespace tovak::widgets {

int slotLine(const SlotGeometry& g, int cou) { return g.slotsPerLine > 0 ? (cou - 1) / g.slotsPerLine : 0; }

std::optional<std::pair<int, int>> slotPosition(const SlotGeometry& g, int cou) {
  if (g.wrapWidth <= 0) return std::nullopt;
  const long long left = std::llrint((cou - 1) * g.slotWidth);  // halves to even
  // With slotWidth 120 and wrapWidth 1000, slot 10 gives 1080 % 1000 + 10 = 90.
  const int x = int(left % g.wrapWidth) + 10;
  const int y = int(std::llrint(slotLine(g, cou) * g.lineHeight));
  return std::make_pair(x, y);
}

}  // namespace tovak::widgets
