#pragma once
#include <optional>
#include <utility>

namespace tovak::widgets {

// Bet-text cell slots (twips). Slot cou is 1-based; the canvas wraps the left edge at
// wrapWidth while the line advances every slotsPerLine slots.
struct SlotGeometry {
  double slotWidth = 0;   // TW: width of "T"
  double lineHeight = 0;  // TH: height of "T"
  int wrapWidth = 0;      // M
  int slotsPerLine = 0;   // N
};
// Left and top edge of slot cou; nullopt when the wrap width is 0 (nothing can be drawn).
std::optional<std::pair<int, int>> slotPosition(const SlotGeometry& g, int cou);
int slotLine(const SlotGeometry& g, int cou);
// Width in twips of the box behind a text of n characters.
inline constexpr int BoxTwipsPerCharacter = 115;

}  // namespace tovak::widgets
