// The hanged man of the game, drawn through the primitives exactly as the game draws him, and
// compared with reference pictures kept in the test data.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/ega/Drawing.h"
#include "platform/ega/PngFile.h"

namespace gibbetry::ega {
namespace {

// The two empty options stand where a start and an end angle may be given, so this draws the
// closed ellipse.
void DrawEllipseAt(Framebuffer& fb, Pen& pen, int x, int y, int radius, std::uint8_t colour,
                   double aspect = kDefaultAspect) {
  DrawEllipse(fb, pen, x, y, radius, colour, std::nullopt, std::nullopt, aspect);
}

// Later shapes paint over earlier ones, so the head comes before the face.
void DrawHeadAndFace(Framebuffer& fb, Pen& pen, int wrong_count, bool solved) {
  DrawEllipseAt(fb, pen, 320, 75, 15, 14);
  if (wrong_count < 6) {
    DrawEllipseAt(fb, pen, 315, 71, 3, 9, 0.2);
    DrawEllipseAt(fb, pen, 325, 71, 3, 9, 0.2);
  } else {
    // Colour 0 over the same slit shapes wipes them before the round eyes are drawn at the same
    // centres.
    DrawEllipseAt(fb, pen, 315, 71, 3, 0, 0.2);
    DrawEllipseAt(fb, pen, 325, 71, 3, 0, 0.2);
    DrawEllipseAt(fb, pen, 315, 71, 3, 9);
    DrawEllipseAt(fb, pen, 325, 71, 3, 9);
  }
  DrawEllipseAt(fb, pen, 320, 75, 1, 4);
  if (wrong_count == 10) {
    DrawEllipseAt(fb, pen, 320, 80, 6, 0, 0.1);
    DrawEllipseAt(fb, pen, 320, 80, 6, 12, 0.4);
  } else if (solved) {
    DrawEllipseAt(fb, pen, 320, 80, 6, 0, 0.1);
    // The smile is an arc from 3.5 to 5.9 radians, inside the lower half-turn between 3.14 and
    // 6.28, and its centre lies two rows above that of the other mouths.
    DrawEllipse(fb, pen, 320, 78, 6, 12, 3.5, 5.9, 0.7);
  } else {
    DrawEllipseAt(fb, pen, 320, 80, 6, 12, 0.1);
  }
}

// The parts add up: a count of 5 runs the first five steps, 10 runs them all. Order matters, as
// later parts cover earlier ones.
void DrawHangedMan(Framebuffer& fb, Pen& pen, int wrong_count, bool solved) {
  if (wrong_count >= 1) DrawHeadAndFace(fb, pen, wrong_count, solved);
  // From 315,86 the pen goes down 4, moves 10 right without drawing and goes up 4, leaving two
  // upright lines at x 315 and 325.
  if (wrong_count >= 2) DrawFigure(fb, pen, "C14BM315,86D4BR10U4");
  if (wrong_count >= 3) DrawFigure(fb, pen, "C10BM290,95E5R20F5E5R20F5G5M-10,+25L30M-10,-25H5");
  if (wrong_count >= 4) DrawFigure(fb, pen, "C14BM289,96M-5,+10M+19,+15 BM294,101M-2,+4M+7,+7");
  if (wrong_count >= 5) DrawFigure(fb, pen, "C14BM351,96M+5,+10M-19,+15 BM346,101M+2,+4M-7,+7");
  if (wrong_count >= 6) DrawFigure(fb, pen, "C1BM305,126D50R10M+3,-37R2L2BU3R2L2U10R2L15");
  if (wrong_count >= 7) {
    DrawFigure(fb, pen, "C1BM335,126D50L10M-3,-37L2R2BU3L2R2U10L2R15");
    // No colour is named here, so the line takes colour 1 from the pen as the string before left
    // it.
    DrawFigure(fb, pen, "BM305,130R30");
  }
  if (wrong_count >= 8) DrawEllipseAt(fb, pen, 330, 178, 5, 8, 0.3);
  if (wrong_count >= 9) DrawEllipseAt(fb, pen, 310, 178, 5, 8, 0.3);
  if (wrong_count >= 10) {
    // Drawn after the neck lines, which this box crosses at x 315 and 325.
    DrawBox(fb, pen, 313, 87, 327, 89, 7, true);
    DrawBox(fb, pen, 319, 40, 321, 63, 7, true);
    DrawBox(fb, pen, 303, 181, 340, 191, 0, true);
  }
}

// A missing reference is written and the test fails, so that a person looks at it first; a
// different picture is written beside the reference as NAME-ACTUAL.png.
void ExpectMatchesGolden(const Framebuffer& fb, const std::string& name) {
  const std::string folder = std::string(GIBBETRY_TEST_DATA_DIR) + "/ega/";
  const std::string golden = folder + name + ".png";
  const std::string actual = folder + name + "-ACTUAL.png";
  if (!std::filesystem::exists(golden)) {
    WritePng(golden, fb, Palette{});
    // FAIL leaves only this function, so the caller's loop goes on to the next picture.
    FAIL() << "no reference picture: wrote " << golden << "; look at it and run the test again";
  }
  const RgbImage expected = ReadPng(golden);
  const RgbImage drawn = ToRgb(fb, Palette{});
  if (expected.width == drawn.width && expected.height == drawn.height && expected.pixels == drawn.pixels) {
    // A picture left by an earlier failing run would mislead once the test passes.
    std::filesystem::remove(actual);
    return;
  }
  WritePng(actual, fb, Palette{});
  int differing = 0;
  // The shorter length bounds the count, since pictures of different sizes also come here.
  for (std::size_t i = 0; i < std::min(expected.pixels.size(), drawn.pixels.size()); ++i)
    differing += expected.pixels[i] != drawn.pixels[i];
  FAIL() << differing << " pixels differ from " << golden << "; the picture drawn is " << actual;
}

TEST(FigureGoldenTest, HangedManMatchesTheReferencePictures) {
  struct Case {
    const char* name;
    int wrong_count;
    bool solved;
  };
  // Slit eyes and a smile, then the whole figure with round eyes and the open mouth.
  const Case cases[] = {{"figure-solved-after-five", 5, true}, {"figure-hanged", 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Framebuffer fb;
    Pen pen;
    DrawHangedMan(fb, pen, c.wrong_count, c.solved);
    ExpectMatchesGolden(fb, c.name);
  }
}

// Whole framebuffers are compared: a slit pixel outside the round outline that colour 0 did not
// reset would show as a difference.
TEST(FigureGoldenTest, RoundEyesLeaveNoTraceOfTheSlits) {
  Framebuffer slit_then_round, round_only;
  Pen pen;
  DrawEllipseAt(slit_then_round, pen, 315, 71, 3, 9, 0.2);
  DrawEllipseAt(slit_then_round, pen, 315, 71, 3, 0, 0.2);
  DrawEllipseAt(slit_then_round, pen, 315, 71, 3, 9);
  DrawEllipseAt(round_only, pen, 315, 71, 3, 9);
  EXPECT_EQ(slit_then_round.Pixels(), round_only.Pixels());
}

}  // namespace
}  // namespace gibbetry::ega
