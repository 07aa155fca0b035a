// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace gibbetry {

// The settings of the command line that the window and terminal front ends read.
struct FrontEndOptions {
  int scale = 0;            // window scale; 0 chooses one that fits the screen
  bool fullscreen = false;  // start in fullscreen
  bool mute = false;        // no sound
  // Where the window's screenshots are written (numbered PNG files, never overwritten).
  std::filesystem::path screenshot_folder = ".";
};

}  // namespace gibbetry
