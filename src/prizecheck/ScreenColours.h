#pragma once
#include <cstdint>

namespace tovak::prizecheck {

// The colours of the prize check screen as the platform's &HBBGGRR numbers (red in the
// low byte); the screen turns them into colours through widgets::vbColor.
using BgrColour = std::uint32_t;
inline constexpr BgrColour kRed = 0x0000FF;
inline constexpr BgrColour kBlue = 0xFF0000;
inline constexpr BgrColour kGreen = 0x00FF00;
inline constexpr BgrColour kDarkGreen = 0x008000;
inline constexpr BgrColour kYellow = 0x00FFFF;
inline constexpr BgrColour kLightYellow = 0xC0FFFF;  // RGB 255, 255, 192
inline constexpr BgrColour kLightCyan = 0xFFFFC0;    // RGB 192, 255, 255
inline constexpr BgrColour kLavender = 0xFFC0C0;     // RGB 192, 192, 255
inline constexpr BgrColour kLightRed = 0xC0C0FF;     // RGB 255, 192, 192
inline constexpr BgrColour kLightGreen = 0xC0FFC0;   // RGB 192, 255, 192
inline constexpr BgrColour kLightOrange = 0xC0E0FF;  // RGB 255, 224, 192
inline constexpr BgrColour kTeal = 0xC0C000;         // RGB 0, 192, 192
inline constexpr BgrColour kRose = 0x8080FF;         // RGB 255, 128, 128
inline constexpr BgrColour kPaleGreen = 0x80FF80;    // RGB 128, 255, 128

}  // namespace tovak::prizecheck
