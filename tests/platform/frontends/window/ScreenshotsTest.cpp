// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/window/Screenshots.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "TestFolder.h"
#include "platform/ega/PngFile.h"

namespace gibbetry {
namespace {

// Saves screenshots into a folder and checks the chosen names, the decoded pixels and what happens
// to files already there. gtest builds a new fixture for each test, so every test starts with its
// own folder object, picture and palette. The files planted by a test stand for ones that a save
// must leave alone.
class Screenshots : public testing::Test {
 protected:
  void SetUp() override {
    pixels_.FillRect(10, 20, 30, 40, 14);
    palette_.SetDisplayColour(0, 1);  // a blue background, as the game's screens have
  }

  // The stream is a temporary, so the file is closed and complete before the next statement runs.
  void Plant(const char* name) { std::ofstream(folder_ / name) << "someone else's"; }
  std::string Contents(const char* name) {
    std::ifstream in(folder_ / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testing_support::TestFolder folder_;
  ega::Framebuffer pixels_;
  ega::Palette palette_;
};

TEST_F(Screenshots, WritesThePictureUnderTheFirstFreeNumber) {
  const std::filesystem::path first = SaveScreenshot(folder_.Path(), pixels_, palette_);
  EXPECT_EQ(first, folder_ / "gibbetry-0001.png");
  const ega::RgbImage image = ega::ReadPng(first.string());
  const ega::RgbImage expected = ega::ToRgb(pixels_, palette_);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 350);
  EXPECT_EQ(image.pixels, expected.pixels);
  EXPECT_EQ(SaveScreenshot(folder_.Path(), pixels_, palette_), folder_ / "gibbetry-0002.png");
}

// Number 5 is a dangling link, which std::filesystem::exists reports as absent because it follows
// links. The name must still count as taken: writing through it would create nowhere.png, so the
// third save has to go on to 6.
TEST_F(Screenshots, NeverOverwritesAndFillsGaps) {
  Plant("gibbetry-0001.png");
  Plant("gibbetry-0003.png");
  std::filesystem::create_symlink("nowhere.png", folder_ / "gibbetry-0005.png");
  EXPECT_EQ(SaveScreenshot(folder_.Path(), pixels_, palette_), folder_ / "gibbetry-0002.png");
  EXPECT_EQ(SaveScreenshot(folder_.Path(), pixels_, palette_), folder_ / "gibbetry-0004.png");
  EXPECT_EQ(SaveScreenshot(folder_.Path(), pixels_, palette_), folder_ / "gibbetry-0006.png");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "nowhere.png"));
  EXPECT_EQ(Contents("gibbetry-0001.png"), "someone else's");
  EXPECT_EQ(Contents("gibbetry-0003.png"), "someone else's");
}

TEST_F(Screenshots, AMissingFolderIsReportedAndNothingIsWritten) {
  EXPECT_THROW(SaveScreenshot(folder_ / "gone", pixels_, palette_), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "gone"));
}

}  // namespace
}  // namespace gibbetry
