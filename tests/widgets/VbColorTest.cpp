#include "widgets/VbColor.h"

#include <gtest/gtest.h>

using tovak::widgets::vbColor;

namespace {

// The statement legend's colours, as written (&HBBGGRR) and as seen (RGB).
struct Case {
  std::uint32_t bgr;
  int r, g, b;
};

TEST(VbColor, RedLivesInTheLowByte) {
  const Case cases[] = {
      {0xFFFFC0, 192, 255, 255}, {0xC0FFFF, 255, 255, 192}, {0xC0C0FF, 255, 192, 192},
      {0xC0FFC0, 192, 255, 192}, {0x0000FF, 255, 0, 0},     {0xFF0000, 0, 0, 255},
  };
  for (const auto& c : cases) EXPECT_EQ(vbColor(c.bgr), QColor(c.r, c.g, c.b)) << std::hex << c.bgr;
}

}  // namespace
