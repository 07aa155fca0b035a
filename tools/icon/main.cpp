// gibbetry-icon SCREENSHOT ICON: the desktop icon, cut from a screenshot of the hanged man. The
// gallows and the "Oh No!" beside them are scaled down to 128 x 128, each icon pixel the mean of
// the screen pixels under it, so that the thin lines stay visible; the cut is as wide as the
// monitor showed it, its pixels being about 1.37 times as tall as wide.
#include <cstdint>
#include <exception>
#include <iostream>

#include "platform/ega/PngFile.h"

namespace {

constexpr int kLeft = 168;
constexpr int kTop = 24;
constexpr int kWidth = 242;
constexpr int kHeight = 176;
constexpr int kIconSize = 128;

gibbetry::ega::RgbImage Icon(const gibbetry::ega::RgbImage& screen) {
  gibbetry::ega::RgbImage icon{kIconSize, kIconSize, {}};
  icon.pixels.reserve(kIconSize * kIconSize);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      const int x0 = kLeft + x * kWidth / kIconSize, x1 = kLeft + (x + 1) * kWidth / kIconSize;
      const int y0 = kTop + y * kHeight / kIconSize, y1 = kTop + (y + 1) * kHeight / kIconSize;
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
  if (argc != 3) {
    std::cerr << "usage: gibbetry-icon SCREENSHOT.png ICON.png\n";
    return 2;
  }
  try {
    const gibbetry::ega::RgbImage screen = gibbetry::ega::ReadPng(argv[1]);
    if (screen.width < kLeft + kWidth || screen.height < kTop + kHeight) {
      std::cerr << "gibbetry-icon: the screenshot is smaller than the game's screen\n";
      return 1;
    }
    gibbetry::ega::WritePng(argv[2], Icon(screen));
  } catch (const std::exception& failure) {
    std::cerr << "gibbetry-icon: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
