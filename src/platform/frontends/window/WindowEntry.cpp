// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstdlib>

#include "platform/frontends/FrontEndTable.h"
#include "platform/frontends/window/WindowFrontEnd.h"

namespace gibbetry {

// The window's line of the front-end table, registered by this folder's CMakeLists.txt.
FrontEndEntry WindowFrontEndEntry() {
  return FrontEndEntry{"sdl", "a window, when a display is there",
                       [] { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; },
                       [](const FrontEndOptions& options) -> std::unique_ptr<FrontEnd> {
                         return std::make_unique<WindowFrontEnd>(options);
                       }};
}

}  // namespace gibbetry
