// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "TestPictures.h"
#include "platform/ega/Drawing.h"

namespace gibbetry::ega {
namespace {

using testing::ExpectIllegalFunctionCall;
using testing::Picture;

// Checks DrawLine and DrawBox against pictures of the screen written as text. A call paints a
// Framebuffer and updates a Pen; Picture turns a window of the pixels into text for comparison.
// Whole framebuffers are compared through Pixels() where swapping the two ends or corners must
// make no difference. The other tests cover shapes that reach off the screen and arguments that
// are refused without touching the picture or the pen.
struct LineCase {
  int x1, y1, x2, y2;
  const char* picture;  // the window (0, 0) to (6, 6)
};

// From (0, 0) to (6, 2) the exact row is x / 3, taken to the nearest: x = 1 gives 0.33 and row 0,
// x = 2 gives 0.67 and row 1, x = 5 gives 1.67 and row 2. From (0, 0) to (4, 2) it is x / 2, and
// the halves at x = 1 and x = 3 go to the lower rows, 1 and 2.
const LineCase kLines[] = {
    {0, 0, 6, 0, "FFFFFFF\n.......\n.......\n.......\n.......\n.......\n.......\n"},
    {2, 1, 2, 4, ".......\n..F....\n..F....\n..F....\n..F....\n.......\n.......\n"},
    {0, 0, 6, 2, "FF.....\n..FFF..\n.....FF\n.......\n.......\n.......\n.......\n"},
    // Half-way points: a line drawn backwards must settle them the same way.
    {0, 0, 4, 2, "F......\n.FF....\n...FF..\n.......\n.......\n.......\n.......\n"},
    {6, 0, 0, 2, ".....FF\n..FFF..\nFF.....\n.......\n.......\n.......\n.......\n"},
    {0, 0, 2, 6, "F......\nF......\n.F.....\n.F.....\n.F.....\n..F....\n..F....\n"},
    {0, 6, 3, 3, ".......\n.......\n.......\n...F...\n..F....\n.F.....\nF......\n"},
    {3, 3, 3, 3, ".......\n.......\n.......\n...F...\n.......\n.......\n.......\n"},
};

TEST(LineTest, BothEndsAndOnePixelPerStepInEveryDirection) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
    Framebuffer forwards, backwards;
    Pen pen;
    DrawLine(forwards, pen, c.x1, c.y1, c.x2, c.y2, 15);
    EXPECT_EQ(Picture(forwards, 0, 0, 7, 7), c.picture);
    DrawLine(backwards, pen, c.x2, c.y2, c.x1, c.y1, 15);
    // Comparing all pixels also catches a difference outside the 7 by 7 window.
    EXPECT_EQ(forwards.Pixels(), backwards.Pixels()) << "a line drawn backwards covers other pixels";
  }
}

TEST(LineTest, PenMovesToTheSecondEndAndTakesTheColour) {
  Framebuffer fb;
  Pen pen;
  DrawLine(fb, pen, 10, 20, 30, 40, 4);
  EXPECT_EQ(pen.x, 30);
  EXPECT_EQ(pen.y, 40);
  EXPECT_EQ(pen.colour, 4);
}

TEST(LineTest, PartsOffTheScreenAreClipped) {
  Framebuffer fb;
  Pen pen;
  DrawLine(fb, pen, -10, -10, 5, 5, 2);
  EXPECT_EQ(fb.At(0, 0), 2);
  EXPECT_EQ(fb.At(5, 5), 2);
  DrawLine(fb, pen, -32767, 100, 32767, 100, 3);
  for (int x = 0; x < kWidth; ++x) ASSERT_EQ(fb.At(x, 100), 3) << x;
  // The pen keeps the end as it was given, even where that lies off the screen.
  EXPECT_EQ(pen.x, 32767);
}

TEST(BoxTest, OutlineAndFilledBoxFromEitherCorner) {
  const char* const kOutline = "......\n.EEEE.\n.E..E.\n.EEEE.\n......\n";
  const char* const kFilled = "......\n.EEEE.\n.EEEE.\n.EEEE.\n......\n";
  for (const bool filled : {false, true}) {
    Framebuffer fb, reversed;
    Pen pen;
    DrawBox(fb, pen, 1, 1, 4, 3, 14, filled);
    EXPECT_EQ(Picture(fb, 0, 0, 6, 5), filled ? kFilled : kOutline);
    EXPECT_EQ(pen.x, 4);
    EXPECT_EQ(pen.y, 3);
    EXPECT_EQ(pen.colour, 14);
    DrawBox(reversed, pen, 4, 3, 1, 1, 14, filled);
    EXPECT_EQ(fb.Pixels(), reversed.Pixels());
  }
}

TEST(BoxTest, BoxesReachingOffTheScreenAreClipped) {
  Framebuffer fb;
  Pen pen;
  DrawBox(fb, pen, -5, -5, 2, 1, 9, false);
  // The right edge at x = 2 and the bottom edge at y = 1 are visible, the other two are not.
  // Moving the corners onto the screen before drawing would wrongly paint row 0 and column 0.
  EXPECT_EQ(Picture(fb, 0, 0, 4, 3), "..9.\n999.\n....\n");
  DrawBox(fb, pen, 630, 340, 900, 900, 9, true);
  EXPECT_EQ(fb.At(639, 349), 9);
  EXPECT_EQ(fb.At(629, 349), 0);
}

TEST(LineAndBoxTest, AbsurdArgumentsAreRefusedAndChangeNothing) {
  Framebuffer fb;
  // Values other than zero, so that a pen reset by a refused call would show.
  Pen pen{7, 8, 3};
  ExpectIllegalFunctionCall([&] { DrawLine(fb, pen, 0, 0, 32768, 0, 1); });
  // -32768 fits in sixteen bits but is refused; the clipping test shows that -32767 is still
  // accepted.
  ExpectIllegalFunctionCall([&] { DrawLine(fb, pen, 0, -32768, 0, 0, 1); });
  ExpectIllegalFunctionCall([&] { DrawLine(fb, pen, 0, 0, 5, 5, 16); });
  ExpectIllegalFunctionCall([&] { DrawBox(fb, pen, 0, 0, 5, 40000, 1, true); });
  ExpectIllegalFunctionCall([&] { DrawBox(fb, pen, 0, 0, 5, 5, 255, false); });
  EXPECT_EQ(fb.Pixels(), Framebuffer{}.Pixels());
  EXPECT_EQ(pen.x, 7);
  EXPECT_EQ(pen.y, 8);
  EXPECT_EQ(pen.colour, 3);
}

}  // namespace
}  // namespace gibbetry::ega
