// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/browser/PageKeys.h"

#include <array>
#include <cstdint>

#include "platform/text/Cp437.h"
#include "platform/text/Utf8.h"

namespace gibbetry {

namespace {

// Turns a browser's key press into the game's KeyPress and packs that into one int for the page's
// queue. `code` names the key's place and `key` what it means or types. KeyForPageKey tries
// function keys, named keys, Alt and Ctrl combinations and typed characters in that order; an
// empty result leaves the key to the browser.
constexpr int kFunctionKeys = 12;
constexpr int kScanShift = 8;
constexpr int kByteMask = 0xFF;

struct NamedKey {
  std::string_view name;
  KeyPress key;
};

// By what the key means, so that the keypad with Num Lock off gives the same keys.
constexpr std::array<NamedKey, 4> kControlKeys = {{
    {"Enter", Character(keycode::kEnter)},
    {"Escape", Character(keycode::kEscape)},
    {"Backspace", Character(keycode::kBackspace)},
    {"Tab", Character(keycode::kTab)},
}};
constexpr std::array<NamedKey, 10> kEditingKeys = {{
    {"Home", Extended(scan::kHome)},
    {"End", Extended(scan::kEnd)},
    {"PageUp", Extended(scan::kPageUp)},
    {"PageDown", Extended(scan::kPageDown)},
    {"Insert", Extended(scan::kInsert)},
    {"Delete", Extended(scan::kDelete)},
    {"ArrowUp", Extended(scan::kUp)},
    {"ArrowDown", Extended(scan::kDown)},
    {"ArrowLeft", Extended(scan::kLeft)},
    {"ArrowRight", Extended(scan::kRight)},
}};

// One modifier counts: Alt before Ctrl before Shift, so Ctrl+Shift is kCtrl.
KeyModifier ModifierOf(PageModifiers modifiers) {
  if (modifiers.alt) return KeyModifier::kAlt;
  if (modifiers.ctrl) return KeyModifier::kCtrl;
  if (modifiers.shift) return KeyModifier::kShift;
  return KeyModifier::kNone;
}

// "F1" to "F12": 1 to 12.
std::optional<int> FunctionKeyNumber(std::string_view code) {
  // At least one digit and at most two, so `number` cannot overflow; "F13" passes here and is
  // refused by the range below.
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return std::nullopt;
  int number = 0;
  for (char digit : code.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  if (number < 1 || number > kFunctionKeys) return std::nullopt;
  return number;
}

// Alt with a letter or digit key, by its place: "KeyA" to "KeyZ", "Digit1" to "Digit0".
std::optional<KeyPress> AltKey(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return AltLetterKey(code[3] - 'A');
  // The digits count from 0 in keyboard order: "Digit1" is 0, "Digit9" is 8 and "Digit0" is 9.
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return AltDigitKey(code[5] == '0' ? 9 : code[5] - '1');
  return std::nullopt;
}

// The one character a key types, as a code page 437 byte.
std::optional<KeyPress> TypedKey(std::string_view key) {
  const std::optional<Utf8Character> decoded = DecodeUtf8(key);
  // The character must be the whole of `key`: a name such as "Shift" decodes to S with length 1 of
  // 5 and is refused.
  if (!decoded || decoded->length != key.size()) return std::nullopt;
  if (const auto code = TypedCharacterToCp437(decoded->code_point)) return Character(*code);
  return std::nullopt;
}

}  // namespace

std::optional<KeyPress> KeyForPageKey(std::string_view code, std::string_view key, PageModifiers modifiers) {
  if (modifiers.meta) return std::nullopt;
  if (const auto number = FunctionKeyNumber(code)) return FunctionKey(*number, ModifierOf(modifiers));
  for (const NamedKey& named : kControlKeys)
    if (key == named.name) return named.key;
  // Before the Alt and Ctrl branches, which would refuse these names and lose Alt or Ctrl with an
  // arrow.
  for (const NamedKey& named : kEditingKeys)
    if (key == named.name) return EditingKey(named.key.scan, ModifierOf(modifiers));
  if (modifiers.alt && !modifiers.ctrl) return AltKey(code);
  // Ctrl+A is 1 and Ctrl+Z is 26, in either case, since Shift or Caps Lock gives a capital.
  if (modifiers.ctrl && !modifiers.alt) {
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
      return Character(static_cast<std::uint8_t>(key[0] - 'a' + 1));
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')
      return Character(static_cast<std::uint8_t>(key[0] - 'A' + 1));
    return std::nullopt;
  }
  // Also reached with Ctrl and Alt together, as AltGr is reported on Windows, so characters typed
  // with it get through.
  return TypedKey(key);
}

// The code takes the low byte and the scan code the next: code 0 with scan 2 is 512. The result is
// never negative, which leaves -1 free for no key.
int PackPageKey(KeyPress key) { return key.code | (key.scan << kScanShift); }

KeyPress UnpackPageKey(int packed) {
  return KeyPress{static_cast<std::uint8_t>(packed & kByteMask),
                  static_cast<std::uint8_t>((packed >> kScanShift) & kByteMask)};
}

}  // namespace gibbetry
