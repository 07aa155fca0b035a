// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/browser/PageScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gibbetry {
namespace {

// Checks how a PageScreen turns the framebuffer and palette into RGBA bytes and reports the rows
// that changed. The tests draw into the fixture's pixels, palette or text, then call Show(), which
// hands all three to the page and returns the spans of rows that differ from the Show() before.
class PageScreenTest : public testing::Test {
 protected:
  // The RGBA bytes that the page shows at a pixel.
  std::vector<int> ShownAt(int x, int y) const {
    // Pixels lie row after row, four bytes each: in a picture 640 wide, (5, 20) starts at byte (20
    // * 640 + 5) * 4 = 51220.
    const std::uint8_t* pixel = page_.Rgba() + (y * ega::kWidth + x) * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
  }
  static std::vector<int> Expected(std::uint32_t rgb) {
    return {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF), 255};
  }
  std::vector<ega::RowSpan> Show() { return page_.Show(pixels_, palette_, text_); }

  ega::Framebuffer pixels_;
  ega::Palette palette_;
  // Built on pixels_, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  TextScreen text_{pixels_};
  PageScreen page_;
};

struct DrawingCase {
  std::string what;
  std::vector<std::pair<int, int>> dots;  // (x, y) set to colour 14
  std::vector<ega::RowSpan> expected;
};

class PageScreenRowsTest : public PageScreenTest, public testing::WithParamInterface<DrawingCase> {};

TEST_P(PageScreenRowsTest, ReportsTheRowsThatChangedAndConvertsThem) {
  const DrawingCase& c = GetParam();
  for (const auto& [x, y] : c.dots) pixels_.Set(x, y, 14);
  EXPECT_EQ(Show(), c.expected) << c.what;
  for (const auto& [x, y] : c.dots) EXPECT_EQ(ShownAt(x, y), Expected(palette_.Rgb(14))) << c.what;
  EXPECT_EQ(ShownAt(320, 175), Expected(palette_.Rgb(0))) << c.what << ": a pixel never drawn shows colour 0, opaque";
  EXPECT_TRUE(Show().empty()) << c.what << ": the same picture again changes nothing";
}

// A span holds its first row and the row after its last: dots in rows 20, 21 and 23 give {20, 22}
// and {23, 24}, with row 22 in neither.
INSTANTIATE_TEST_SUITE_P(
    Drawings, PageScreenRowsTest,
    testing::Values(DrawingCase{"nothing drawn", {}, {}}, DrawingCase{"the top row", {{0, 0}}, {{0, 1}}},
                    DrawingCase{"the last pixel", {{639, 349}}, {{349, 350}}},
                    DrawingCase{"two rows apart, each alone", {{5, 20}, {600, 40}}, {{20, 21}, {40, 41}}},
                    DrawingCase{"neighbouring rows, joined", {{5, 20}, {600, 21}, {7, 23}}, {{20, 22}, {23, 24}}}),
    [](const testing::TestParamInfo<DrawingCase>& drawn) { return "Case" + std::to_string(drawn.index); });

TEST_F(PageScreenTest, APaletteChangeRecoloursEveryRow) {
  pixels_.FillRect(0, 100, 639, 100, 3);
  // Takes the drawn row out of the way, so that the next Show() reports the palette change alone.
  Show();
  palette_.SetDisplayColour(3, 62);  // colour 3 now shows yellow
  // The whole height is reported, even rows such as row 0 that hold no pixel of colour 3.
  EXPECT_EQ(Show(), (std::vector<ega::RowSpan>{{0, ega::kHeight}}));
  EXPECT_EQ(ShownAt(10, 100), Expected(ega::DisplayColourRgb(62)));
  EXPECT_EQ(ShownAt(10, 0), Expected(palette_.Rgb(0)));
}

TEST_F(PageScreenTest, TheTextIsTheGridAsLastShownNotAsItIsNow) {
  EXPECT_EQ(page_.TextDump(), text_.DumpUtf8()) << "blank before any frame";
  text_.Print("Wrong: 2", LineEnding::kLineEnd);
  Show();
  const std::string shown = text_.DumpUtf8();
  EXPECT_NE(shown.find("Wrong: 2"), std::string::npos);
  text_.Print("later", LineEnding::kLineEnd);
  EXPECT_EQ(page_.TextDump(), shown);
}

}  // namespace
}  // namespace gibbetry
