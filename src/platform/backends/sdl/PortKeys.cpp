/*
 * Turns Alt with Enter (main or keypad), M or S into an action of the port; other keys give kNone.
 */
#include "platform/backends/sdl/PortKeys.h"

namespace gibbetry {

PortAction PortActionFor(const SDL_Keysym& key) {
  if (!(key.mod & KMOD_ALT)) return PortAction::kNone;
  switch (key.sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return PortAction::kToggleFullscreen;
    case SDLK_m: return PortAction::kToggleMute;
    case SDLK_s: return PortAction::kScreenshot;
    default: return PortAction::kNone;
  }
}

}  // namespace gibbetry
