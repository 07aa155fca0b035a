// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/window/ScreenLayout.h"

#include <algorithm>

#include "platform/ega/Framebuffer.h"

namespace gibbetry {

namespace {
constexpr double kDesktopShare = 0.9;

// The 4:3 width of a picture `height` rows tall, rounded to the nearest column.
int FourThirdsWidth(int height) { return (height * 4 + 1) / 3; }
}  // namespace

PixelSize PictureSize(int scale) {
  const int height = ega::kHeight * scale;
  return PixelSize{FourThirdsWidth(height), height};
}

// Height sets the upper bound and width then lowers it: an area of 1000 x 1100 starts at 3, needs
// 1400 columns, and settles at 2 with 933.
int FittingScale(PixelSize area) {
  int scale = area.height / ega::kHeight;
  while (scale > 0 && PictureSize(scale).width > area.width) --scale;
  return scale;
}

PixelSize FirstWindowSize(PixelSize desktop, int requested_scale) {
  // A requested scale is taken as it is, even when the picture outgrows the desktop.
  if (requested_scale > 0) return PictureSize(requested_scale);
  const PixelSize usable{static_cast<int>(desktop.width * kDesktopShare),
                         static_cast<int>(desktop.height * kDesktopShare)};
  return PictureSize(std::max(1, FittingScale(usable)));
}

PixelRect PictureRect(PixelSize output) {
  PixelSize picture;
  if (const int scale = FittingScale(output); scale > 0) {
    picture = PictureSize(scale);
  } else {
    // An output of 400 x 340 gives min(340, 300) = 300 rows and 400 columns, leaving 20 rows above
    // and below.
    picture.height = std::min(output.height, output.width * 3 / 4);
    picture.width = std::min(output.width, FourThirdsWidth(picture.height));
  }
  return PixelRect{(output.width - picture.width) / 2, (output.height - picture.height) / 2, picture.width,
                   picture.height};
}

// Rounds up so that the widened row is never narrower than the picture: 933 columns give 2, or
// 1280 to narrow from.
int WideningFactor(int picture_width) { return std::max(1, (picture_width + ega::kWidth - 1) / ega::kWidth); }

}  // namespace gibbetry
