// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/ega/PngFile.h"

#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "TestFolder.h"

namespace gibbetry::ega {
namespace {

namespace fs = std::filesystem;

// Writes framebuffers as PNG files in a test folder and reads them back with ReadPng. The fixture
// builds paths inside that folder and lists its contents, so a test can check both the pixels and
// which files a call left behind. WritePng replaces an existing picture, while WriteNewPng reports
// a taken name by returning false. Failures of reading and writing are expected as
// std::runtime_error.
class PngFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  std::vector<std::string> FilesInFolder() const {
    const std::set<std::string> names = folder_.Names();
    return {names.begin(), names.end()};
  }
  void WriteBytes(const std::string& name, const std::string& bytes) const { folder_.Write(name, bytes); }

  testing_support::TestFolder folder_;
};

// Every colour in a band of its own, and single pixels in the bottom corners.
Framebuffer AllColours() {
  Framebuffer fb;
  // Sixteen bands of 40 columns fill the width of 640. The rows below the bands keep colour 0,
  // apart from the two corner pixels.
  for (int colour = 0; colour < 16; ++colour)
    fb.FillRect(colour * 40, 0, colour * 40 + 39, 200, static_cast<std::uint8_t>(colour));
  fb.Set(0, 349, 14);
  fb.Set(639, 349, 9);
  return fb;
}

TEST_F(PngFileTest, WrittenPictureReadsBackInTrueEgaColours) {
  const Framebuffer fb = AllColours();
  Palette palette;
  palette.SetDisplayColour(0, 1);  // a blue background
  WritePng(PathOf("shot.png"), fb, palette);
  const RgbImage image = ReadPng(PathOf("shot.png"));
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 350);
  // Stops the test on a mismatch, since the checks below index into the pixels and need the full
  // size.
  ASSERT_EQ(image.pixels, ToRgb(fb, palette).pixels);
  // Pixels lie row by row, 640 to a row. Index 6 * 40 is the first column of band 6 in row 0, 349
  // * 640 is the bottom left corner with colour 14, and 300 * 640 + 300 lies below the bands,
  // where colour 0 shows as the changed blue.
  EXPECT_EQ(image.pixels[6 * 40], 0xAA5500u);
  EXPECT_EQ(image.pixels[349 * 640], 0xFFFF55u);
  EXPECT_EQ(image.pixels[300 * 640 + 300], 0x0000AAu);
}

TEST_F(PngFileTest, RewritingReplacesThePictureAndLeavesNoOtherFile) {
  Framebuffer fb;
  WritePng(PathOf("shot.png"), fb, Palette{});
  fb.Fill(15);
  WritePng(PathOf("shot.png"), fb, Palette{});
  // A temporary file left over from either write would appear in this list.
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"shot.png"});
  EXPECT_EQ(ReadPng(PathOf("shot.png")).pixels[0], 0xFFFFFFu);
}

// A new picture takes only a free name: a file of that name is left as it is, a link pointing
// nowhere is refused, and nothing else is written.
TEST_F(PngFileTest, NewPictureTakesOnlyAFreeName) {
  const Framebuffer fb = AllColours();
  EXPECT_TRUE(WriteNewPng(PathOf("new.png"), fb, Palette{}));
  EXPECT_EQ(ReadPng(PathOf("new.png")).pixels, ToRgb(fb, Palette{}).pixels);
  WriteBytes("taken.png", "someone else's");
  EXPECT_FALSE(WriteNewPng(PathOf("taken.png"), fb, Palette{}));
  EXPECT_EQ(folder_.Read("taken.png"), "someone else's");
  // The target does not exist. Were the link followed, elsewhere.png would be created and would
  // turn up in the list below.
  fs::create_symlink("elsewhere.png", folder_ / "link.png");
  EXPECT_THROW(WriteNewPng(PathOf("link.png"), fb, Palette{}), std::runtime_error);
  EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"link.png", "new.png", "taken.png"}));
}

TEST_F(PngFileTest, FailedWriteThrowsAndLeavesNothingBehind) {
  // The parent folder does not exist, and writing must not create it.
  EXPECT_THROW(WritePng(PathOf("missing/shot.png"), Framebuffer{}, Palette{}), std::runtime_error);
  fs::create_directory(folder_ / "shot.png");  // a folder where the file should go
  EXPECT_THROW(WritePng(PathOf("shot.png"), Framebuffer{}, Palette{}), std::runtime_error);
  EXPECT_THROW(WritePng(PathOf("shot.png/"), Framebuffer{}, Palette{}), std::runtime_error);
  EXPECT_THROW(WritePng(folder_.Path().string() + "/", Framebuffer{}, Palette{}), std::runtime_error);
  // The one name left is the folder made above, so none of the failed writes left a partial file.
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"shot.png"});
}

TEST_F(PngFileTest, UnreadableFilesThrow) {
  WritePng(PathOf("good.png"), AllColours(), Palette{});
  std::ifstream in(PathOf("good.png"), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // Half the file still begins with a valid PNG signature, so the failure has to come from reading
  // further, not from a check of the first bytes.
  WriteBytes("truncated.png", bytes.substr(0, bytes.size() / 2));
  WriteBytes("text.png", "not a picture at all");
  WriteBytes("empty.png", "");
  for (const char* name : {"absent.png", "truncated.png", "text.png", "empty.png"}) {
    SCOPED_TRACE(name);
    try {
      ReadPng(PathOf(name));
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      // The message must name the file, so that a user can tell which picture was bad.
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

// PNGs made by other programs: grey, with alpha, with a palette.
TEST_F(PngFileTest, ReadsOtherColourFormatsAsRgb) {
  struct Case {
    const char* name;
    png_uint_32 format;
    std::vector<png_byte> pixels;  // two pixels
    std::vector<png_byte> colour_map;
    std::vector<std::uint32_t> expected;
  };
  // Alpha is dropped, not blended: the second RGBA pixel has alpha 0x80 and still reads as
  // 0xAA5500. In the palette case the pixels are indices into the colour map, so {1, 0} gives the
  // second entry, 0x0000AA, before the first, 0xFF5555.
  const Case cases[] = {
      {"grey.png", PNG_FORMAT_GRAY, {0x00, 0x80}, {}, {0x000000, 0x808080}},
      {"rgba.png", PNG_FORMAT_RGBA, {0x12, 0x34, 0x56, 0xFF, 0xAA, 0x55, 0x00, 0x80}, {}, {0x123456, 0xAA5500}},
      {"palette.png", PNG_FORMAT_RGB_COLORMAP, {1, 0}, {0xFF, 0x55, 0x55, 0x00, 0x00, 0xAA}, {0x0000AA, 0xFF5555}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = c.format;
    // An entry takes three bytes, so the six bytes of the palette case make 2 entries; the other
    // formats have no map and get 0.
    image.colormap_entries = static_cast<png_uint_32>(c.colour_map.size() / 3);
    ASSERT_TRUE(png_image_write_to_file(&image, PathOf(c.name).c_str(), 0, c.pixels.data(), 0,
                                        c.colour_map.empty() ? nullptr : c.colour_map.data()))
        << image.message;
    const RgbImage read = ReadPng(PathOf(c.name));
    EXPECT_EQ(read.width, 2);
    EXPECT_EQ(read.height, 1);
    EXPECT_EQ(read.pixels, c.expected);
  }
}

}  // namespace
}  // namespace gibbetry::ega
