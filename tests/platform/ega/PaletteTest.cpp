// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/ega/Palette.h"

#include <gtest/gtest.h>

#include "TestPictures.h"

namespace gibbetry::ega {
namespace {

// Pins the colours a Palette starts with, the decoding of a display colour into RGB, the refusal
// of values out of range and the effect of a changed entry.
TEST(PaletteTest, DefaultColoursAreTheSixteenEgaColours) {
  constexpr std::uint32_t kExpected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  const Palette palette;
  for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(palette.Rgb(colour), kExpected[colour]) << "colour " << colour;
}

TEST(PaletteTest, DisplayColourBitsGiveStrongAndWeakPrimaries) {
  struct Case {
    int display_colour;
    std::uint32_t rgb;
  };
  // Bits 1, 2 and 4 add AA to blue, green and red, and bits 8, 16 and 32 add 55 to the same three.
  // So 20 is 16 + 4: red AA and green 55, or 0xAA5500.
  const Case cases[] = {
      {0, 0x000000},  {1, 0x0000AA},  {2, 0x00AA00},  {4, 0xAA0000}, {8, 0x000055},
      {16, 0x005500}, {32, 0x550000}, {20, 0xAA5500}, {6, 0xAAAA00}, {63, 0xFFFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayColourRgb(c.display_colour), c.rgb) << c.display_colour;
}

TEST(PaletteTest, DisplayColourOutsideSixBitsIsRefused) {
  // Six bits hold 0 to 63, so 64 is the first value too large.
  testing::ExpectIllegalFunctionCall([] { DisplayColourRgb(64); });
  testing::ExpectIllegalFunctionCall([] { DisplayColourRgb(-1); });
}

TEST(PaletteTest, ChangedDisplayColourShowsAtOnce) {
  Palette palette;
  palette.SetDisplayColour(0, 1);
  EXPECT_EQ(palette.Rgb(0), 0x0000AAu);
  EXPECT_NE(palette, Palette{});
}

}  // namespace
}  // namespace gibbetry::ega
