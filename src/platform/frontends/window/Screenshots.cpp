// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/window/Screenshots.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/ega/PngFile.h"

namespace gibbetry {

namespace {

std::filesystem::path NumberedName(const std::filesystem::path& folder, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "gibbetry-%04d.png", number);
  return folder / name;
}

}  // namespace

std::filesystem::path SaveScreenshot(const std::filesystem::path& folder, const ega::Framebuffer& pixels,
                                     const ega::Palette& palette) {
  if (!std::filesystem::is_directory(folder))
    throw std::runtime_error("the folder " + folder.string() + " does not exist");
  // A number is taken only by the finished picture, and never from a file another program has
  // put there meanwhile.
  for (int number = 1; number <= kMaxScreenshots; ++number) {
    const std::filesystem::path path = NumberedName(folder, number);
    if (!std::filesystem::exists(std::filesystem::symlink_status(path)) &&
        ega::WriteNewPng(path.string(), pixels, palette))
      return path;
  }
  throw std::runtime_error("every screenshot number in " + folder.string() + " is taken");
}

}  // namespace gibbetry
