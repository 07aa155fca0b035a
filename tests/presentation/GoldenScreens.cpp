/*
 * Turns a headless run's final screen into RGB and holds it against a stored PNG, leaving files in
 * the reference folder that show what went wrong.
 */
#include "GoldenScreens.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ega/PngFile.h"

namespace gibbetry::testing {

void ExpectMatchesGolden(const std::string& name, const HeadlessResult& result) {
  const std::filesystem::path folder = std::filesystem::path(GIBBETRY_TEST_DATA_DIR) / "game";
  const std::filesystem::path golden = folder / (name + ".png");
  const std::filesystem::path actual = folder / (name + "-ACTUAL.png");
  if (!std::filesystem::exists(golden)) {
    std::filesystem::create_directories(folder);
    ega::WritePng(golden.string(), result.pixels, result.palette);
    ADD_FAILURE() << "no reference picture yet: wrote " << golden << "; look at it and keep it";
    return;
  }
  const ega::RgbImage expected = ega::ReadPng(golden.string());
  const ega::RgbImage seen = ega::ToRgb(result.pixels, result.palette);
  std::size_t differing = 0;
  // The shorter length bounds the loop, so pictures of unequal size never cause a read past either
  // end; the width and height test below still makes them differ when this count is 0.
  for (std::size_t i = 0; i < std::min(expected.pixels.size(), seen.pixels.size()); ++i)
    if (expected.pixels[i] != seen.pixels[i]) ++differing;
  const bool same = expected.width == seen.width && expected.height == seen.height && differing == 0;
  if (same) {
    // A match clears away the picture that an earlier failing run may have left.
    std::filesystem::remove(actual);
    return;
  }
  ega::WritePng(actual.string(), result.pixels, result.palette);
  ADD_FAILURE() << name << ": " << differing << " pixels differ from " << golden << "; wrote " << actual;
}

}  // namespace gibbetry::testing
