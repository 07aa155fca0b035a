// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "TestPictures.h"
#include "platform/ega/Drawing.h"

namespace gibbetry::ega {
namespace {

using testing::ExpectIllegalFunctionCall;
using testing::Picture;

struct FigureCase {
  const char* commands;
  const char* picture;  // the window (0, 0) to (6, 4), the pen starting at (3, 2) in colour 15
  int pen_x, pen_y;
};

TEST(DrawFigureTest, MovesDrawFromThePenAndLeaveItAtTheEnd) {
  const FigureCase cases[] = {
      {"R2", ".......\n.......\n...FFF.\n.......\n.......\n", 5, 2},
      {"L", ".......\n.......\n..FF...\n.......\n.......\n", 2, 2},
      {"U2D1", "...F...\n...F...\n...F...\n.......\n.......\n", 3, 1},
      {"E1F1G1H1", ".......\n....F..\n...F.F.\n....F..\n.......\n", 3, 2},
      {"H2G2", ".F.....\nF.F....\n...F...\n.......\n.......\n", -1, 2},
      {"M6,0", "......F\n....FF.\n...F...\n.......\n.......\n", 6, 0},
      {"M-2,+2", ".......\n.......\n...F...\n..F....\n.F.....\n", 1, 4},
      {"M+0,-2", "...F...\n...F...\n...F...\n.......\n.......\n", 3, 0},
      {"BR2D1", ".......\n.......\n.....F.\n.....F.\n.......\n", 5, 3},
      {"BM1,1R1BD2L1", ".......\n.FF....\n.......\n.FF....\n.......\n", 1, 3},
      {" b m 1 , 1 r 1 ", ".......\n.FF....\n.......\n.......\n.......\n", 2, 1},
      {"C4R1C2D 2", ".......\n.......\n...42..\n....2..\n....2..\n", 4, 4},
      {"r1 0", ".......\n.......\n...FFFF\n.......\n.......\n", 13, 2},
      {"", ".......\n.......\n.......\n.......\n.......\n", 3, 2},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.commands);
    Framebuffer fb;
    Pen pen{3, 2, 15};
    DrawFigure(fb, pen, c.commands);
    EXPECT_EQ(Picture(fb, 0, 0, 7, 5), c.picture);
    EXPECT_EQ(pen.x, c.pen_x);
    EXPECT_EQ(pen.y, c.pen_y);
  }
}

TEST(DrawFigureTest, PenAndColourCarryOverToTheNextString) {
  Framebuffer fb;
  Pen pen{3, 2, 15};
  DrawFigure(fb, pen, "C9BM1,1");
  DrawFigure(fb, pen, "R2");
  EXPECT_EQ(Picture(fb, 0, 0, 5, 3), ".....\n.999.\n.....\n");
  EXPECT_EQ(pen.colour, 9);
}

TEST(DrawFigureTest, MalformedStringsAreRefusedKeepingWhatWasDrawn) {
  const char* const kMalformed[] = {
      "R1X",       // unknown command
      "R1C",       // colour without a number
      "R1C16",     // colour out of range
      "R1M5",      // move without y
      "R1M5,",     // move with an empty y
      "R1M,5",     // move without x
      "R1M5;5",    // move with a wrong separator
      "R1M+,2",    // a sign without a number
      "R1R99999",  // a count out of range
      "R1M32768,0",
      "R1R32767",  // lands beyond the largest coordinate
      "R1\tU1",    // only blanks are skipped
  };
  for (const char* commands : kMalformed) {
    SCOPED_TRACE(commands);
    Framebuffer fb;
    Pen pen{3, 2, 15};
    ExpectIllegalFunctionCall([&] { DrawFigure(fb, pen, commands); });
    EXPECT_EQ(Picture(fb, 0, 0, 7, 5), ".......\n.......\n...FF..\n.......\n.......\n");
  }
}

TEST(DrawFigureTest, MovesOffTheScreenAreClipped) {
  Framebuffer fb;
  Pen pen{3, 2, 15};
  DrawFigure(fb, pen, "BM-6,-2R3D700");
  EXPECT_EQ(pen.y, 700);
  EXPECT_EQ(Picture(fb, 0, 0, 4, 2), "F...\nF...\n");
  EXPECT_EQ(fb.At(0, 349), 15);
}

}  // namespace
}  // namespace gibbetry::ega
