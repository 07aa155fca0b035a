// SPDX-License-Identifier: GPL-2.0-or-later
#include "WindowPicture.h"

#include <sstream>

namespace gibbetry::testing_x {

// Checks a captured window against a picture in two passes: first the picture area, pixel by
// pixel, then one sample point in each bar. A window too small for the place is reported before
// any pixel is read, so At stays inside the image. Faults gather in one text, and empty text means
// a match.
std::string WindowPictureFaults(const WindowImage& window, const ega::RgbImage& picture, const PixelRect& place) {
  std::ostringstream faults;
  if (window.width < place.x + place.width || window.height < place.y + place.height) {
    faults << "the window is " << window.width << "x" << window.height << ", too small for the picture";
    return faults.str();
  }
  auto colour = [&](int x, int y) { return picture.pixels[static_cast<std::size_t>(y) * picture.width + x]; };
  const int rows_per_pixel = place.height / picture.height;
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 1; x + 1 < picture.width; ++x) {
      const std::uint32_t expected = colour(x, y);
      if (colour(x - 1, y) != expected || colour(x + 1, y) != expected) continue;
      // Samples the column at the middle of the scaled pixel: with 640 pixels shown 1280 wide, x =
      // 1 gives 3 * 1280 / 1280 = 3.
      const int column = place.x + (2 * x + 1) * place.width / (2 * picture.width);
      for (int r = 0; r < rows_per_pixel; ++r) {
        const std::uint32_t shown = window.At(column, place.y + y * rows_per_pixel + r);
        // Every mismatch is counted, but only the first five are written out.
        if (shown != expected && ++wrong <= 5)
          faults << "pixel " << x << "," << y << " shows " << std::hex << shown << " for " << expected << std::dec
                 << "\n";
      }
    }
  }
  if (wrong > 5) faults << "and " << wrong - 5 << " more\n";
  if (place.x > 0 && window.At(0, window.height / 2) != 0) faults << "the bar at the left is not black\n";
  if (place.y > 0 && window.At(window.width / 2, 0) != 0) faults << "the bar at the top is not black\n";
  return faults.str();
}

}  // namespace gibbetry::testing_x
