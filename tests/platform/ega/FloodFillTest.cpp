// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "TestPictures.h"
#include "platform/ega/Drawing.h"

namespace gibbetry::ega {
namespace {

using testing::ExpectIllegalFunctionCall;
using testing::Picture;

struct BoxFillCase {
  const char* what;
  std::vector<std::pair<int, int>> cleared;  // pixels of the box's border set back to 0
  std::vector<std::pair<int, int>> marked;   // pixels inside set to the fill colour 4 beforehand
  int x, y;
  std::uint8_t colour, border;
  const char* window;  // (0, 0) to (7, 5) afterwards
};

// Each case starts from a box outline in colour 15 from (1, 1) to (6, 4).
TEST(FloodFillTest, FillsInsideABoxThroughEveryPixelNotOfTheBorderColour) {
  const BoxFillCase cases[] = {
      {"closed box", {}, {}, 3, 2, 4, 15, "........\n.FFFFFF.\n.F4444F.\n.F4444F.\n.FFFFFF.\n........\n"},
      {"a gap leaks", {{6, 2}}, {}, 3, 2, 4, 15, "44444444\n4FFFFFF4\n4F444444\n4F4444F4\n4FFFFFF4\n44444444\n"},
      // The inside touches an open corner only diagonally, and the fill goes only sideways.
      {"missing corner", {{6, 1}}, {}, 3, 2, 4, 15, "........\n.FFFFF..\n.F4444F.\n.F4444F.\n.FFFFFF.\n........\n"},
      {"seed on the border", {}, {}, 1, 1, 4, 15, "........\n.FFFFFF.\n.F....F.\n.F....F.\n.FFFFFF.\n........\n"},
      {"fill colour is crossed",
       {},
       {{3, 2}, {3, 3}},
       2,
       2,
       4,
       15,
       "........\n.FFFFFF.\n.F4444F.\n.F4444F.\n.FFFFFF.\n........\n"},
      {"fill in the border colour",
       {},
       {},
       3,
       2,
       15,
       15,
       "........\n.FFFFFF.\n.FFFFFF.\n.FFFFFF.\n.FFFFFF.\n........\n"},
  };
  for (const BoxFillCase& c : cases) {
    SCOPED_TRACE(c.what);
    Framebuffer fb;
    Pen pen;
    DrawBox(fb, pen, 1, 1, 6, 4, 15, false);
    for (const auto& [x, y] : c.cleared) fb.Set(x, y, 0);
    for (const auto& [x, y] : c.marked) fb.Set(x, y, 4);
    FloodFill(fb, pen, c.x, c.y, c.colour, c.border);
    EXPECT_EQ(Picture(fb, 0, 0, 8, 6), c.window);
    EXPECT_EQ(pen.x, c.x);
    EXPECT_EQ(pen.y, c.y);
    EXPECT_EQ(pen.colour, c.colour);
  }
}

TEST(FloodFillWholeScreenTest, AScreenAlreadyInTheFillColourEnds) {
  Framebuffer fb;
  Pen pen;
  fb.Fill(4);
  FloodFill(fb, pen, 320, 175, 4, 15);
  EXPECT_EQ(fb.Pixels(), std::vector<std::uint8_t>(kWidth * kHeight, 4));
}

TEST(FloodFillWholeScreenTest, AnEmptyScreenIsFilledToItsEdges) {
  Framebuffer fb;
  Pen pen;
  FloodFill(fb, pen, 0, 349, 2, 15);
  EXPECT_EQ(fb.Pixels(), std::vector<std::uint8_t>(kWidth * kHeight, 2));
}

TEST(FloodFillWholeScreenTest, AWindingPathIsFilledToItsEnd) {
  // Walls on every odd column, open alternately at the bottom and at the top, leave one path
  // that winds up and down through all the even columns.
  Framebuffer fb;
  Pen pen;
  for (int x = 1; x < kWidth; x += 2) {
    const bool open_at_bottom = x % 4 == 1;
    DrawLine(fb, pen, x, open_at_bottom ? 0 : 1, x, open_at_bottom ? kHeight - 2 : kHeight - 1, 15);
  }
  FloodFill(fb, pen, 0, 0, 3, 15);
  for (int x = 0; x < kWidth; x += 2)
    for (int y = 0; y < kHeight; ++y) ASSERT_EQ(fb.At(x, y), 3) << x << "," << y;
}

TEST(FloodFillErrorsTest, SeedsOffTheScreenAndBadColoursAreRefused) {
  Framebuffer fb;
  Pen pen{7, 8, 3};
  struct Case {
    int x, y, colour, border;
  };
  const Case cases[] = {{-1, 0, 4, 15}, {640, 0, 4, 15}, {0, 350, 4, 15},
                        {0, -1, 4, 15}, {5, 5, 16, 15},  {5, 5, 4, 16}};
  for (const Case& c : cases) {
    ExpectIllegalFunctionCall([&] {
      FloodFill(fb, pen, c.x, c.y, static_cast<std::uint8_t>(c.colour), static_cast<std::uint8_t>(c.border));
    });
  }
  EXPECT_EQ(fb.Pixels(), Framebuffer{}.Pixels());
  EXPECT_EQ(pen.x, 7);
  EXPECT_EQ(pen.colour, 3);
}

}  // namespace
}  // namespace gibbetry::ega
