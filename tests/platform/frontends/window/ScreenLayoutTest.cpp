// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/window/ScreenLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace gibbetry {

// Checks window layout arithmetic from sizes alone: how big the first window is, where the picture
// lies in an output, and how far pixels are widened. The first two run over tables of cases,
// compare with exact numbers, then test the 4:3 shape separately, so a misshapen table entry fails
// too. The cases share no state.
std::ostream& operator<<(std::ostream& out, const PixelSize& size) { return out << size.width << "x" << size.height; }
// Stays outside the unnamed namespace so that GoogleTest finds it by argument-dependent lookup and
// prints readable sizes when a check fails.
std::ostream& operator<<(std::ostream& out, const PixelRect& rect) {
  return out << rect.width << "x" << rect.height << "+" << rect.x << "+" << rect.y;
}

namespace {

// The old monitor's shape: 4:3 to within a column.
void ExpectFourThirds(int width, int height) {
  // Cross-multiplied to stay in integers. One column too many or too few shifts the difference by
  // 3; 467x350 gives 1401 - 1400 = 1.
  EXPECT_LE(std::abs(width * 3 - height * 4), 3) << width << "x" << height;
}

struct FirstWindowCase {
  PixelSize desktop;
  // 0 lets the desktop decide; 3 on 1920x1080 gives 1050 rows, although 90% of the height is only
  // 972.
  int requested_scale;
  PixelSize expected;
};

class FirstWindow : public testing::TestWithParam<FirstWindowCase> {};

TEST_P(FirstWindow, IsTheLargestWholeScaleThatFitsMostOfTheDesktop) {
  const PixelSize size = FirstWindowSize(GetParam().desktop, GetParam().requested_scale);
  EXPECT_EQ(size, GetParam().expected);
  ExpectFourThirds(size.width, size.height);
}

INSTANTIATE_TEST_SUITE_P(Desktops, FirstWindow,
                         testing::Values(FirstWindowCase{{1920, 1080}, 0, {933, 700}},  // 3 rows a pixel would pass 90%
                                         FirstWindowCase{{2560, 1440}, 0, {1400, 1050}},
                                         FirstWindowCase{{3840, 2160}, 0, {2333, 1750}},
                                         FirstWindowCase{{1280, 1024}, 0, {933, 700}},
                                         FirstWindowCase{{1000, 2000}, 0, {467, 350}},    // narrow: the width decides
                                         FirstWindowCase{{320, 240}, 0, {467, 350}},      // never below one row a pixel
                                         FirstWindowCase{{1920, 1080}, 3, {1400, 1050}},  // --scale wins
                                         FirstWindowCase{{800, 600}, 1, {467, 350}}));

struct PlacementCase {
  PixelSize output;
  PixelRect expected;
};

class Placement : public testing::TestWithParam<PlacementCase> {};

// Unlike the first window, the picture may use the whole output, so 1920x1080 takes scale 3 here.
// An odd leftover rounds down: at 932x700, x is (932 - 467) / 2 = 232.
TEST_P(Placement, CentresTheSharpestFourThirdsPicture) {
  const PixelRect rect = PictureRect(GetParam().output);
  EXPECT_EQ(rect, GetParam().expected);
  ExpectFourThirds(rect.width, rect.height);
  EXPECT_LE(rect.x + rect.width, GetParam().output.width);
  EXPECT_LE(rect.y + rect.height, GetParam().output.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, Placement,
                         testing::Values(PlacementCase{{933, 700}, {0, 0, 933, 700}},
                                         PlacementCase{{1920, 1080}, {260, 15, 1400, 1050}},  // bars left and right
                                         PlacementCase{{1000, 1000}, {33, 150, 933, 700}},    // bars above and below
                                         PlacementCase{{932, 700}, {232, 175, 467, 350}},  // a column short of scale 2
                                         PlacementCase{{400, 300}, {0, 0, 400, 300}},      // below scale 1: smooth fit
                                         PlacementCase{{400, 100}, {133, 0, 133, 100}}));

// The factor is the width divided by 640, rounded up: 1400 needs 3, as 2 x 640 = 1280 falls short.
TEST(WideningFactor, WidensEachPixelToAtLeastThePictureWidth) {
  EXPECT_EQ(WideningFactor(400), 1);
  EXPECT_EQ(WideningFactor(467), 1);
  EXPECT_EQ(WideningFactor(640), 1);
  EXPECT_EQ(WideningFactor(933), 2);
  EXPECT_EQ(WideningFactor(1400), 3);
  EXPECT_EQ(WideningFactor(2333), 4);
}

}  // namespace
}  // namespace gibbetry
