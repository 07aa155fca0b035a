// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

#include "XWindowTools.h"
#include "platform/ega/PngFile.h"
#include "platform/frontends/window/ScreenLayout.h"

namespace gibbetry::testing_x {

// Compares the window with the 640 x 350 picture placed at `place`: every pixel whose left and
// right neighbours share its colour must show exactly that colour in all the window rows of its
// pixel row (the sharp vertical scale), and the bars around the picture must be black. Returns
// a description of the first faults, or nothing when the window shows the picture.
std::string WindowPictureFaults(const WindowImage& window, const ega::RgbImage& picture, const PixelRect& place);

}  // namespace gibbetry::testing_x
