// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <optional>
#include <string_view>

#include "platform/Keys.h"

namespace gibbetry {

// The modifier keys held with a browser key press.
struct PageModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;  // the left Alt: AltGr, which types characters, is not counted
  bool meta = false;
};

// The key code that a browser key press gives the game, as the window gives it: `code` is the
// key's place on the keyboard (KeyboardEvent.code) and `key` what it means in the visitor's
// layout (KeyboardEvent.key). None for keys the game never sees (modifiers alone, and keys
// with the system's own modifier, which stay the browser's).
std::optional<KeyPress> KeyForPageKey(std::string_view code, std::string_view key, PageModifiers modifiers);

// A key as one number for the page's queue, and back.
int PackPageKey(KeyPress key);
KeyPress UnpackPageKey(int packed);

}  // namespace gibbetry
