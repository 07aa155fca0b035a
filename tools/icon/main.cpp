// SPDX-License-Identifier: GPL-2.0-or-later
// gibbetry-icon SCREENSHOT ICON [SIZE]: the desktop icon, cut from a screenshot of the hanged man.
// The gallows and the "Oh No!" beside them are scaled to SIZE x SIZE (128 unless given), each icon
// pixel the mean of the screen pixels under it, so that the thin lines stay visible (above the
// cut's own size, the screen pixel under it); the cut is as wide as the monitor showed it, its
// pixels being about 1.37 times as tall as wide.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <iostream>
#include <string_view>

#include "platform/ega/PngFile.h"

namespace {

constexpr int kLeft = 168;
constexpr int kTop = 24;
constexpr int kWidth = 242;
constexpr int kHeight = 176;
constexpr int kDefaultSize = 128;
constexpr int kLargestSize = 1024;

gibbetry::ega::RgbImage Icon(const gibbetry::ega::RgbImage& screen, int size) {
  gibbetry::ega::RgbImage icon{size, size, {}};
  icon.pixels.reserve(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int x0 = kLeft + x * kWidth / size, x1 = std::max(x0 + 1, kLeft + (x + 1) * kWidth / size);
      const int y0 = kTop + y * kHeight / size, y1 = std::max(y0 + 1, kTop + (y + 1) * kHeight / size);
      unsigned sums[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint32_t rgb = screen.pixels[static_cast<std::size_t>(sy * screen.width + sx)];
          sums[0] += rgb >> 16 & 0xff;
          sums[1] += rgb >> 8 & 0xff;
          sums[2] += rgb & 0xff;
        }
      const unsigned count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
      icon.pixels.push_back(sums[0] / count << 16 | sums[1] / count << 8 | sums[2] / count);
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: gibbetry-icon SCREENSHOT.png ICON.png [SIZE]\n";
    return 2;
  }
  int size = kDefaultSize;
  if (argc == 4) {
    const std::string_view given = argv[3];
    const auto [end, failure] = std::from_chars(given.data(), given.data() + given.size(), size);
    if (failure != std::errc{} || end != given.data() + given.size() || size < 1 || size > kLargestSize) {
      std::cerr << "gibbetry-icon: the size must be a whole number from 1 to " << kLargestSize << '\n';
      return 2;
    }
  }
  try {
    const gibbetry::ega::RgbImage screen = gibbetry::ega::ReadPng(argv[1]);
    if (screen.width < kLeft + kWidth || screen.height < kTop + kHeight) {
      std::cerr << "gibbetry-icon: the screenshot is smaller than the game's screen\n";
      return 1;
    }
    gibbetry::ega::WritePng(argv[2], Icon(screen, size));
  } catch (const std::exception& failure) {
    std::cerr << "gibbetry-icon: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
