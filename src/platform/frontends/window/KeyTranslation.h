// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <SDL_keyboard.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Keys.h"

namespace gibbetry {

// The key of a key-down event as the old keyboard gave it, for the keys that type no text:
// Enter, Esc, Backspace, Tab, the F-keys (with Shift, Ctrl or Alt), the cursor and editing keys,
// the keypad without Num Lock, Ctrl and a letter, and Alt with a letter or digit. Keys that type
// text (letters, digits, the keypad with Num Lock) come as text instead: none here.
std::optional<KeyPress> KeyForKeyDown(const SDL_Keysym& key);

// The characters of a piece of typed text (UTF-8) in code page 437; characters that code page
// lacks are left out.
std::vector<KeyPress> KeysForText(std::string_view utf8);

}  // namespace gibbetry
