// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/window/WindowKeys.h"

namespace gibbetry {

// KMOD_ALT covers both the left and the right Alt, and other modifiers held with it are ignored;
// without Alt the answer is kNone.
WindowAction WindowActionFor(const SDL_Keysym& key) {
  if (!(key.mod & KMOD_ALT)) return WindowAction::kNone;
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return WindowAction::kToggleFullscreen;
    case SDLK_m: return WindowAction::kToggleMute;
    case SDLK_s: return WindowAction::kScreenshot;
    default: return WindowAction::kNone;
  }
}

}  // namespace gibbetry
