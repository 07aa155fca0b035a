// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/window/KeyTranslation.h"

#include <cstdint>

#include "platform/text/Cp437.h"
#include "platform/text/Utf8.h"

namespace gibbetry {

namespace {

KeyModifier ModifierOf(Uint16 modifiers) {
  if (modifiers & KMOD_ALT) return KeyModifier::kAlt;
  if (modifiers & KMOD_CTRL) return KeyModifier::kCtrl;
  if (modifiers & KMOD_SHIFT) return KeyModifier::kShift;
  return KeyModifier::kNone;
}

std::optional<KeyPress> FunctionKeyPress(SDL_Scancode code, Uint16 modifiers) {
  if (code < SDL_SCANCODE_F1 || code > SDL_SCANCODE_F12) return std::nullopt;
  return FunctionKey(code - SDL_SCANCODE_F1 + 1, ModifierOf(modifiers));
}

// The cursor and editing keys, and the keypad when Num Lock is off.
std::optional<std::uint8_t> EditingKeyScan(SDL_Scancode code, Uint16 modifiers) {
  switch (code) {
    case SDL_SCANCODE_HOME: return scan::kHome;
    case SDL_SCANCODE_UP: return scan::kUp;
    case SDL_SCANCODE_PAGEUP: return scan::kPageUp;
    case SDL_SCANCODE_LEFT: return scan::kLeft;
    case SDL_SCANCODE_RIGHT: return scan::kRight;
    case SDL_SCANCODE_END: return scan::kEnd;
    case SDL_SCANCODE_DOWN: return scan::kDown;
    case SDL_SCANCODE_PAGEDOWN: return scan::kPageDown;
    case SDL_SCANCODE_INSERT: return scan::kInsert;
    case SDL_SCANCODE_DELETE: return scan::kDelete;
    default: break;
  }
  // With Num Lock on, the keypad types digits and a point, which arrive as text.
  if (modifiers & KMOD_NUM) return std::nullopt;
  switch (code) {
    case SDL_SCANCODE_KP_7: return scan::kHome;
    case SDL_SCANCODE_KP_8: return scan::kUp;
    case SDL_SCANCODE_KP_9: return scan::kPageUp;
    case SDL_SCANCODE_KP_4: return scan::kLeft;
    case SDL_SCANCODE_KP_6: return scan::kRight;
    case SDL_SCANCODE_KP_1: return scan::kEnd;
    case SDL_SCANCODE_KP_2: return scan::kDown;
    case SDL_SCANCODE_KP_3: return scan::kPageDown;
    case SDL_SCANCODE_KP_0: return scan::kInsert;
    case SDL_SCANCODE_KP_PERIOD: return scan::kDelete;
    default: return std::nullopt;
  }
}

std::optional<std::uint8_t> ControlCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return keycode::kEnter;
    case SDLK_ESCAPE: return keycode::kEscape;
    case SDLK_BACKSPACE: return keycode::kBackspace;
    case SDLK_TAB: return keycode::kTab;
    default: return std::nullopt;
  }
}

// Alt with a letter or digit key gives a zero and the key's scan code. Only the left Alt
// counts: on many layouts the right one is AltGr, which types characters.
std::optional<KeyPress> AltKeyPress(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return AltLetterKey(code - SDL_SCANCODE_A);
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return AltDigitKey(code - SDL_SCANCODE_1);
  return std::nullopt;
}

}  // namespace

std::optional<KeyPress> KeyForKeyDown(const SDL_Keysym& key) {
  if (const auto code = ControlCode(key.sym)) return Character(*code);
  if (const auto press = FunctionKeyPress(key.scancode, key.mod)) return *press;
  if (const auto scan_code = EditingKeyScan(key.scancode, key.mod)) return EditingKey(*scan_code, ModifierOf(key.mod));
  if ((key.mod & KMOD_LALT) && !(key.mod & KMOD_CTRL)) {
    if (const auto press = AltKeyPress(key.scancode)) return *press;
  }
  if ((key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT) && key.sym >= SDLK_a && key.sym <= SDLK_z)
    return Character(static_cast<std::uint8_t>(key.sym - SDLK_a + 1));
  return std::nullopt;
}

std::vector<KeyPress> KeysForText(std::string_view utf8) {
  std::vector<KeyPress> keys;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::optional<Utf8Character> character = DecodeUtf8(utf8.substr(pos));
    // A refused byte is skipped on its own, and reading goes on with the next.
    pos += character ? character->length : 1;
    if (!character) continue;
    if (const auto code = TypedCharacterToCp437(character->code_point)) keys.push_back(Character(*code));
  }
  return keys;
}

}  // namespace gibbetry
