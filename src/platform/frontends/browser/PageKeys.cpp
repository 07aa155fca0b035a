#include "platform/frontends/browser/PageKeys.h"

#include <array>
#include <cstdint>

#include "platform/text/Cp437.h"
#include "platform/text/Utf8.h"

namespace gibbetry {

namespace {

// F1-F10 give 59-68; Shift, Ctrl and Alt move them to 84, 94 and 104 on. F11 and F12 give
// 133 and 134, and with the modifiers 135/136, 137/138, 139/140.
constexpr std::uint8_t kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;
constexpr std::uint8_t kShiftF11 = 135, kCtrlF11 = 137, kAltF11 = 139;
constexpr int kFunctionKeys = 12, kLowFunctionKeys = 10;
// The old keyboard's scan code of each letter key, by its place on the keyboard (A to Z).
constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// Alt with 1 to 9 and 0 gives 120 to 129.
constexpr std::uint8_t kAltDigit1 = 120;
constexpr int kScanShift = 8;
constexpr int kByteMask = 0xFF;

struct NamedKey {
  std::string_view name;
  KeyPress key;
};

// By what the key means, so that the keypad with Num Lock off gives the same keys.
constexpr std::array<NamedKey, 14> kNamedKeys = {{
    {"Enter", Character(keycode::kEnter)},     {"Escape", Character(keycode::kEscape)},
    {"Backspace", Character(keycode::kBackspace)}, {"Tab", Character(keycode::kTab)},
    {"Home", Extended(scan::kHome)},           {"End", Extended(scan::kEnd)},
    {"PageUp", Extended(scan::kPageUp)},       {"PageDown", Extended(scan::kPageDown)},
    {"Insert", Extended(scan::kInsert)},       {"Delete", Extended(scan::kDelete)},
    {"ArrowUp", Extended(scan::kUp)},          {"ArrowDown", Extended(scan::kDown)},
    {"ArrowLeft", Extended(scan::kLeft)},      {"ArrowRight", Extended(scan::kRight)},
}};

// "F1" to "F12": 0 to 11.
std::optional<int> FunctionKeyIndex(std::string_view code) {
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return std::nullopt;
  int number = 0;
  for (char digit : code.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  if (number < 1 || number > kFunctionKeys) return std::nullopt;
  return number - 1;
}

KeyPress FunctionKey(int index, PageModifiers modifiers) {
  const bool low = index < kLowFunctionKeys;
  const int offset = low ? index : index - kLowFunctionKeys;
  int base = low ? scan::kF1 : scan::kF11;
  if (modifiers.alt) {
    base = low ? kAltF1 : kAltF11;
  } else if (modifiers.ctrl) {
    base = low ? kCtrlF1 : kCtrlF11;
  } else if (modifiers.shift) {
    base = low ? kShiftF1 : kShiftF11;
  }
  return Extended(static_cast<std::uint8_t>(base + offset));
}

// Alt with a letter or digit key, by its place: "KeyA" to "KeyZ", "Digit1" to "Digit0".
std::optional<KeyPress> AltKey(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return Extended(kLetterScanCodes[code[3] - 'A']);
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    const int digit = code[5] == '0' ? 9 : code[5] - '1';
    return Extended(static_cast<std::uint8_t>(kAltDigit1 + digit));
  }
  return std::nullopt;
}

// The one character a key types, as a code page 437 byte.
std::optional<KeyPress> TypedKey(std::string_view key) {
  const std::optional<Utf8Character> decoded = DecodeUtf8(key);
  if (!decoded || decoded->length != key.size()) return std::nullopt;
  if (const auto code = TypedCharacterToCp437(decoded->code_point)) return Character(*code);
  return std::nullopt;
}

}  // namespace

std::optional<KeyPress> KeyForPageKey(std::string_view code, std::string_view key, PageModifiers modifiers) {
  if (modifiers.meta) return std::nullopt;
  if (const auto index = FunctionKeyIndex(code)) return FunctionKey(*index, modifiers);
  for (const NamedKey& named : kNamedKeys)
    if (key == named.name) return named.key;
  if (modifiers.alt && !modifiers.ctrl) return AltKey(code);
  if (modifiers.ctrl && !modifiers.alt) {
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return Character(static_cast<std::uint8_t>(key[0] - 'a' + 1));
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return Character(static_cast<std::uint8_t>(key[0] - 'A' + 1));
    return std::nullopt;
  }
  return TypedKey(key);
}

int PackPageKey(KeyPress key) { return key.code | (key.scan << kScanShift); }

KeyPress UnpackPageKey(int packed) {
  return KeyPress{static_cast<std::uint8_t>(packed & kByteMask), static_cast<std::uint8_t>((packed >> kScanShift) & kByteMask)};
}

}  // namespace gibbetry
