// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/ega/Font.h"

#include <gtest/gtest.h>

#include <string>

namespace gibbetry::ega {
namespace {

// The glyph as 14 lines of 8 characters, '#' for a lit pixel.
std::string GlyphArt(std::uint8_t code) {
  std::string art;
  for (const std::uint8_t bits : Cp437Glyph(code)) {
    for (int x = kGlyphWidth - 1; x >= 0; --x) art += ((bits >> x) & 1) ? '#' : '.';
    art += '\n';
  }
  return art;
}

struct GlyphCase {
  std::uint8_t code;
  const char* art;
};

class GlyphArtTest : public testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphArtTest, MatchesCodePage437) { EXPECT_EQ(GlyphArt(GetParam().code), GetParam().art); }

// 155, 157 and 175 are where the Nordic font differs from code page 437 (o with stroke,
// O with stroke, the currency sign): they must show cent, yen and the double angle quote.
INSTANTIATE_TEST_SUITE_P(
    Samples, GlyphArtTest,
    testing::Values(GlyphCase{'A',
                              "........\n........\n........\n...#....\n..###...\n.##.##..\n##...##.\n"
                              "##...##.\n#######.\n##...##.\n##...##.\n##...##.\n........\n........\n"},
                    GlyphCase{149,  // o grave
                              "........\n........\n.##.....\n..##....\n...##...\n........\n.#####..\n"
                              "##...##.\n##...##.\n##...##.\n##...##.\n.#####..\n........\n........\n"},
                    GlyphCase{155,  // cent
                              "........\n........\n...##...\n...##...\n.#####..\n##...##.\n##......\n"
                              "##......\n##...##.\n.#####..\n...##...\n...##...\n........\n........\n"},
                    GlyphCase{157,  // yen
                              "........\n........\n........\n.##..##.\n.##..##.\n..####..\n...##...\n"
                              ".######.\n...##...\n.######.\n...##...\n...##...\n........\n........\n"},
                    GlyphCase{162,  // o acute
                              "........\n........\n....##..\n...##...\n..##....\n........\n.#####..\n"
                              "##...##.\n##...##.\n##...##.\n##...##.\n.#####..\n........\n........\n"},
                    GlyphCase{175,  // right double angle quote
                              "........\n........\n........\n........\n........\n##.##...\n.##.##..\n"
                              "..##.##.\n.##.##..\n##.##...\n........\n........\n........\n........\n"},
                    GlyphCase{197,  // single cross, reaching every edge of the cell
                              "...##...\n...##...\n...##...\n...##...\n...##...\n...##...\n...##...\n"
                              "########\n...##...\n...##...\n...##...\n...##...\n...##...\n...##...\n"},
                    GlyphCase{201,  // double top-left corner
                              "........\n........\n........\n........\n........\n..######\n..##....\n"
                              "..##.###\n..##.##.\n..##.##.\n..##.##.\n..##.##.\n..##.##.\n..##.##.\n"},
                    GlyphCase{236,  // infinity, the rule under the high-score heading
                              "........\n........\n........\n........\n........\n........\n.######.\n"
                              "##.##.##\n##.##.##\n.######.\n........\n........\n........\n........\n"},
                    GlyphCase{0,
                              "........\n........\n........\n........\n........\n........\n........\n"
                              "........\n........\n........\n........\n........\n........\n........\n"}));

TEST(DrawGlyph, FillsExactlyItsCell) {
  Framebuffer fb;
  fb.Fill(9);
  DrawGlyph(fb, 2, 3, 219, 14, 1);  // the full block: every pixel of the cell lit
  DrawGlyph(fb, 3, 3, 0, 14, 1);    // the empty glyph: every pixel background
  for (int y = 10; y < 46; ++y) {
    for (int x = 12; x < 28; ++x) {
      const bool in_block = x >= 16 && x <= 23 && y >= 14 && y <= 27;
      const bool in_blank = x >= 16 && x <= 23 && y >= 28 && y <= 41;
      const int expected = in_block ? 14 : in_blank ? 1 : 9;
      ASSERT_EQ(fb.At(x, y), expected) << "pixel " << x << "," << y;
    }
  }
}

TEST(DrawGlyph, LightsTheGlyphBitsLeftmostFirst) {
  Framebuffer fb;
  DrawGlyph(fb, 25, 80, 'A', 15, 4);  // the bottom right cell: x 632-639, y 336-349
  // Row 6 of A is ##...##. and row 3 is ...#....
  const int left = 632, top = 336;
  EXPECT_EQ(fb.At(left, top + 6), 15);
  EXPECT_EQ(fb.At(left + 2, top + 6), 4);
  EXPECT_EQ(fb.At(left + 6, top + 6), 15);
  EXPECT_EQ(fb.At(left + 7, top + 6), 4);
  EXPECT_EQ(fb.At(left + 3, top + 3), 15);
  EXPECT_EQ(fb.At(left + 4, top + 3), 4);
}

}  // namespace
}  // namespace gibbetry::ega
