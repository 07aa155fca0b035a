// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gibbetry::testing_x {

// The window's pixels as the X server shows them, 0xRRGGBB, row-major.
struct WindowImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads the window's contents from the display; an empty image when it cannot.
WindowImage CaptureWindow(const std::string& display, unsigned long window);

// Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
bool RequestClose(const std::string& display, unsigned long window);

}  // namespace gibbetry::testing_x
