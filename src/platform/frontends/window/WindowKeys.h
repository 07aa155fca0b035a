// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <SDL_keyboard.h>

namespace gibbetry {

// What the window itself does with a key, outside the game. The game owns the bare keys
// (F1 and F12 among them), so these all need Alt.
enum class WindowAction { kNone, kToggleFullscreen, kToggleMute, kScreenshot };

// Alt+Enter toggles fullscreen, Alt+M the sound, and Alt+S (or Ctrl+Alt+S) takes a screenshot.
WindowAction WindowActionFor(const SDL_Keysym& key);

}  // namespace gibbetry
