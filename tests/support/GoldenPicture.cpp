// SPDX-License-Identifier: GPL-2.0-or-later
#include "GoldenPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/ega/PngFile.h"

namespace gibbetry::testing_support {

namespace {

// Compares a drawn picture with a stored PNG and fails the test when they differ or no reference
// exists. In both failures the drawn picture is written under the -ACTUAL name for someone to look
// at. The pixel count covers only the length that both pictures share, so width and height are
// compared separately.
std::size_t DifferingPixels(const ega::RgbImage& expected, const ega::RgbImage& seen) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i < std::min(expected.pixels.size(), seen.pixels.size()); ++i)
    if (expected.pixels[i] != seen.pixels[i]) ++differing;
  return differing;
}

}  // namespace

void ExpectMatchesGolden(const std::string& name, const ega::Framebuffer& fb, const ega::Palette& palette) {
  const std::filesystem::path golden = std::filesystem::path(GIBBETRY_TEST_DATA_DIR) / (name + ".png");
  const std::filesystem::path actual = std::filesystem::path(GIBBETRY_ACTUAL_PICTURES_DIR) / (name + "-ACTUAL.png");
  std::filesystem::create_directories(actual.parent_path());
  if (!std::filesystem::exists(golden)) {
    ega::WritePng(actual.string(), fb, palette);
    ADD_FAILURE() << "no reference picture " << golden << " yet: wrote " << actual
                  << "; look at it, and copy it there to keep it";
    return;
  }
  const ega::RgbImage expected = ega::ReadPng(golden.string());
  const ega::RgbImage seen = ega::ToRgb(fb, palette);
  const std::size_t differing = DifferingPixels(expected, seen);
  // Zero differing pixels is not enough: a 10 by 20 and a 20 by 10 picture of one colour would
  // also give 0.
  if (expected.width == seen.width && expected.height == seen.height && differing == 0) {
    // Clears away the picture of an earlier failed run; a missing file is no error here.
    std::filesystem::remove(actual);
    return;
  }
  ega::WritePng(actual.string(), fb, palette);
  ADD_FAILURE() << name << ": " << differing << " pixels differ from " << golden << "; the picture drawn is " << actual;
}

void ExpectMatchesGolden(const std::string& name, const HeadlessResult& result) {
  ExpectMatchesGolden(name, result.pixels, result.palette);
}

}  // namespace gibbetry::testing_support
