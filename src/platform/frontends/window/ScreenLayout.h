// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace gibbetry {

// Where the 640 x 350 picture goes in a window. The old screen filled a 4:3 monitor, so a
// pixel is about 1.37 times as tall as it is wide. The picture stays sharp with a whole
// number of window rows per pixel row; across, each pixel is widened by a whole number of
// columns and then narrowed smoothly to the 4:3 width, which blurs only the pixels' edges.

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The 4:3 picture with `scale` window rows per pixel row.
PixelSize PictureSize(int scale);
// The largest such scale that fits the area, or 0 when even one does not.
int FittingScale(PixelSize area);
// The first window: the requested scale, or the largest that fits 90% of the desktop.
PixelSize FirstWindowSize(PixelSize desktop, int requested_scale);
// The picture centred in the window's output, letterboxed; in an output too small for the
// scale of one, the largest 4:3 rectangle that fits.
PixelRect PictureRect(PixelSize output);
// How many columns each pixel is widened to before being narrowed to `picture_width`.
int WideningFactor(int picture_width);

}  // namespace gibbetry
