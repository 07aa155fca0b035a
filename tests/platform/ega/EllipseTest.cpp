// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <gtest/gtest.h>

#include "TestPictures.h"
#include "platform/ega/Drawing.h"

namespace gibbetry::ega {
namespace {

using std::numbers::pi;
using testing::ExpectIllegalFunctionCall;
using testing::Picture;

constexpr int kCx = 320;
constexpr int kCy = 175;

// The window of (2r + 3) x (2r + 3) pixels around the centre, one pixel of margin on each side.
std::string Around(const Framebuffer& fb, int r) { return Picture(fb, kCx - r - 1, kCy - r - 1, 2 * r + 3, 2 * r + 3); }

Framebuffer Ellipse(int radius, double aspect, std::optional<double> start = {}, std::optional<double> end = {}) {
  Framebuffer fb;
  Pen pen;
  DrawEllipse(fb, pen, kCx, kCy, radius, 15, start, end, aspect);
  return fb;
}

TEST(EllipseTest, SmallShapesOfTheGame) {
  struct Case {
    const char* what;
    int radius;
    double aspect;
    const char* picture;
  };
  const Case cases[] = {
      {"round eye", 3, kDefaultAspect,
       ".........\n.........\n...FFF...\n..F...F..\n.F.....F.\n..F...F..\n...FFF...\n.........\n.........\n"},
      {"slit eye", 3, 0.2,
       ".........\n.........\n.........\n..FFFFF..\n.F.....F.\n..FFFFF..\n.........\n.........\n.........\n"},
      {"nose", 1, kDefaultAspect, ".....\n..F..\n.F.F.\n..F..\n.....\n"},
      {"dot", 0, kDefaultAspect, "...\n.F.\n...\n"},
      {"flat line", 2, 0.1, ".......\n.......\n.......\n.FFFFF.\n.......\n.......\n.......\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Around(Ellipse(c.radius, c.aspect), c.radius), c.picture) << c.what;
}

TEST(EllipseTest, PenMovesToTheCentre) {
  Framebuffer fb;
  Pen pen;
  DrawEllipse(fb, pen, 100, 50, 10, 12, std::nullopt, std::nullopt, kDefaultAspect);
  EXPECT_EQ(pen.x, 100);
  EXPECT_EQ(pen.y, 50);
  EXPECT_EQ(pen.colour, 12);
}

// A fill from the centre must stay inside: the outline is closed for a 4-connected fill, is
// symmetric about both axes, and reaches the ends of both radii.
TEST(EllipseTest, OutlinesAreClosedSymmetricAndReachTheirRadii) {
  struct Case {
    int radius;
    double aspect;
  };
  const Case cases[] = {
      {15, kDefaultAspect},  {3, 0.2}, {6, 0.1}, {6, 0.4}, {5, 0.3}, {2, 1.0}, {40, 1.0}, {100, 0.05}, {50, 3.0},
      {150, kDefaultAspect}, {7, 0.7}, {3, 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "radius " << c.radius << " aspect " << c.aspect);
    const int h = c.radius;
    const int v = static_cast<int>(std::nearbyint(c.radius * c.aspect));
    Framebuffer fb = Ellipse(c.radius, c.aspect);
    for (const auto& [dx, dy] : {std::pair{h, 0}, {-h, 0}, {0, v}, {0, -v}}) EXPECT_EQ(fb.At(kCx + dx, kCy + dy), 15);
    for (int dy = -v - 1; dy <= v + 1; ++dy)
      for (int dx = -h - 1; dx <= h + 1; ++dx) {
        const std::uint8_t here = fb.At(kCx + dx, kCy + dy);
        ASSERT_EQ(here, fb.At(kCx - dx, kCy + dy)) << dx << "," << dy;
        ASSERT_EQ(here, fb.At(kCx + dx, kCy - dy)) << dx << "," << dy;
      }
    Pen pen;
    FloodFill(fb, pen, kCx, kCy, 2, 15);
    EXPECT_EQ(fb.At(0, 0), 0) << "the fill leaked out of the outline";
    EXPECT_EQ(fb.At(kCx + h + 1, kCy), 0);
  }
}

// The smallest box that holds every lit pixel, as its width and height.
std::pair<int, int> Extent(const Framebuffer& fb) {
  int left = kWidth, right = -1, top = kHeight, bottom = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (fb.At(x, y) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return {right - left + 1, bottom - top + 1};
}

// The radius is always the horizontal one and the aspect gives the vertical one, above 1 as
// below it; the fraction rounds halves to even.
TEST(EllipseTest, AspectScalesTheVerticalRadius) {
  struct Case {
    int radius;
    double aspect;
    int width;
    int height;
  };
  const Case cases[] = {{10, 2.0, 21, 41},
                        {3, 1.5, 7, 9},
                        {5, 2.5, 11, 25},
                        {40, 4.0, 81, 321},
                        {10, 1.0, 21, 21},
                        {20, 0.5, 41, 21},
                        {15, kDefaultAspect, 31, 23},
                        {7, 0.5, 15, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "radius " << c.radius << " aspect " << c.aspect);
    EXPECT_EQ(Extent(Ellipse(c.radius, c.aspect)), std::pair(c.width, c.height));
  }
}

TEST(EllipseTest, DefaultAspectCircleIsAsTallAsWideOnAFourByThreeScreen) {
  const Framebuffer fb = Ellipse(15, kDefaultAspect);
  int height = 30;
  while (height > 0 && fb.At(kCx, kCy - height) == 0) --height;
  const double pixel_height = (3.0 / 350.0) / (4.0 / 640.0);  // a pixel's height in pixel widths
  EXPECT_NEAR(height * pixel_height, 15.0, 0.5);
}

TEST(EllipseTest, ArcsRunAnticlockwiseFromThreeOClock) {
  // The quadrant from 3 o'clock to 12 o'clock is the upper right one on screen.
  EXPECT_EQ(Around(Ellipse(3, kDefaultAspect, 0.0, pi / 2), 3),
            ".........\n.........\n....FF...\n......F..\n.......F.\n.........\n.........\n.........\n.........\n");
  // From 6 o'clock to 12 o'clock through 3 o'clock: end below start wraps through 0.
  EXPECT_EQ(Around(Ellipse(3, kDefaultAspect, 3 * pi / 2, pi / 2), 3),
            ".........\n.........\n....FF...\n......F..\n.......F.\n......F..\n....FF...\n.........\n.........\n");
}

TEST(EllipseTest, SmileIsTheLowerArc) {
  const Framebuffer fb = Ellipse(6, 0.7, 3.5, 5.9);
  bool bottom = false;
  int left = 0, right = 0;
  for (int dy = -5; dy <= 5; ++dy)
    for (int dx = -7; dx <= 7; ++dx) {
      if (fb.At(kCx + dx, kCy + dy) == 0) continue;
      EXPECT_GT(dy, 0) << "a pixel above the centre at " << dx << "," << dy;
      bottom = bottom || (dx == 0 && dy == 4);
      left = std::min(left, dx);
      right = std::max(right, dx);
    }
  EXPECT_TRUE(bottom);
  EXPECT_LE(left, -5);
  EXPECT_GE(right, 5);
}

TEST(EllipseTest, NegativeAnglesAlsoDrawTheirRadius) {
  // From 12 o'clock to 9 o'clock, both radii drawn: a quarter of a pie.
  EXPECT_EQ(Around(Ellipse(4, 1.0, -pi / 2, -pi), 4),
            "...........\n"
            "....FF.....\n"
            "..FF.F.....\n"
            "..F..F.....\n"
            ".F...F.....\n"
            ".FFFFF.....\n"
            "...........\n"
            "...........\n"
            "...........\n"
            "...........\n"
            "...........\n");
}

TEST(EllipseTest, BadArgumentsAreRefused) {
  Framebuffer fb;
  Pen pen;
  const auto draw = [&](int radius, std::optional<double> start, std::optional<double> end, double aspect,
                        std::uint8_t colour = 15, int cx = kCx) {
    return [&fb, &pen, radius, start, end, aspect, colour, cx] {
      DrawEllipse(fb, pen, cx, kCy, radius, colour, start, end, aspect);
    };
  };
  ExpectIllegalFunctionCall(draw(-1, {}, {}, kDefaultAspect));
  ExpectIllegalFunctionCall(draw(5, 6.3, 1.0, kDefaultAspect));
  ExpectIllegalFunctionCall(draw(5, 0.0, -6.3, kDefaultAspect));
  ExpectIllegalFunctionCall(draw(5, std::nan(""), 1.0, kDefaultAspect));
  ExpectIllegalFunctionCall(draw(5, {}, {}, -0.5));
  ExpectIllegalFunctionCall(draw(20000, {}, {}, 2.0));  // a vertical radius past 32767
  ExpectIllegalFunctionCall(draw(5, {}, {}, kDefaultAspect, 16));
  ExpectIllegalFunctionCall(draw(5, {}, {}, kDefaultAspect, 15, 40000));
  EXPECT_EQ(fb.Pixels(), Framebuffer{}.Pixels());
  // The full turn itself is allowed, both ways.
  DrawEllipse(fb, pen, kCx, kCy, 5, 15, -2 * pi, 2 * pi, kDefaultAspect);
}

TEST(EllipseTest, ShapesOffTheScreenAreClipped) {
  Framebuffer fb;
  Pen pen;
  DrawEllipse(fb, pen, 0, 0, 10, 15, std::nullopt, std::nullopt, 1.0);
  EXPECT_EQ(fb.At(10, 0), 15);
  EXPECT_EQ(fb.At(0, 10), 15);
  DrawEllipse(fb, pen, -30000, 175, 30320, 15, std::nullopt, std::nullopt, 1.0);
  EXPECT_EQ(fb.At(320, 175), 15);
}

// The figure's eyes: a slit drawn, erased in colour 0, and a round eye over it leave exactly the
// round eye.
TEST(EllipseTest, RoundEyeOverAnErasedSlitLeavesNoTraceOfIt) {
  Framebuffer slit_then_round, round_only;
  Pen pen;
  DrawEllipse(slit_then_round, pen, 315, 71, 3, 9, std::nullopt, std::nullopt, 0.2);
  DrawEllipse(slit_then_round, pen, 315, 71, 3, 0, std::nullopt, std::nullopt, 0.2);
  DrawEllipse(slit_then_round, pen, 315, 71, 3, 9, std::nullopt, std::nullopt, kDefaultAspect);
  DrawEllipse(round_only, pen, 315, 71, 3, 9, std::nullopt, std::nullopt, kDefaultAspect);
  EXPECT_EQ(slit_then_round.Pixels(), round_only.Pixels());
}

}  // namespace
}  // namespace gibbetry::ega
