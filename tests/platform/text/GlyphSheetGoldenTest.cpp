// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "GoldenPicture.h"
#include "platform/ega/Palette.h"
#include "platform/text/TextScreen.h"

namespace gibbetry {
namespace {

void PrintAt(TextScreen& screen, int row, int column, std::uint8_t code) {
  screen.MoveCursor(row, column);
  screen.Print(std::string(1, static_cast<char>(code)), LineEnding::kNone);
}

// All 256 glyphs three times on the text screen: spaced out in the 15 colours on black, then
// packed cell to cell in yellow on blue and in black on light grey, so that the cell edges and
// the joins of the box-drawing characters show.
TEST(GlyphSheet, MatchesTheReferencePicture) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.SetMode(ScreenMode::kText);
  screen.SetForeground(15);
  screen.Print("Code page 437, 8 x 14 cells", LineEnding::kNone);
  for (int code = 0; code < 256; ++code) {
    const int row = code / 32;
    const int column = code % 32;
    const auto byte = static_cast<std::uint8_t>(code);
    screen.SetForeground(static_cast<std::uint8_t>(code % 15 + 1));
    screen.SetBackground(0);
    PrintAt(screen, 3 + row, 9 + 2 * column, byte);
    screen.SetForeground(14);
    screen.SetBackground(1);
    PrintAt(screen, 13 + row, 5 + column, byte);
    screen.SetForeground(0);
    screen.SetBackground(7);
    PrintAt(screen, 13 + row, 45 + column, byte);
  }
  testing_support::ExpectMatchesGolden("text/glyph-sheet", fb, ega::Palette{});
}

}  // namespace
}  // namespace gibbetry
