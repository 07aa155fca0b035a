// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>

namespace gibbetry {

// One key as the old keyboard delivered it: a character byte, or a zero byte
// followed by the key's scan code for the extended keys.
struct KeyPress {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;

  bool IsExtended() const { return code == 0; }
  // The text that a key read returns for this key: one byte, or a zero and the scan code.
  std::string AsText() const {
    return IsExtended() ? std::string{'\0', static_cast<char>(scan)} : std::string(1, static_cast<char>(code));
  }
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

namespace scan {
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
}  // namespace scan

namespace keycode {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEscape = 27;
}  // namespace keycode

inline constexpr KeyPress Extended(std::uint8_t scan_code) { return KeyPress{0, scan_code}; }
inline constexpr KeyPress Character(std::uint8_t code) { return KeyPress{code, 0}; }

// A key held down with a function or editing key. With several held, Alt counts before Ctrl
// and Ctrl before Shift.
enum class KeyModifier { kNone, kShift, kCtrl, kAlt };

// F1-F12 (`number` 1-12): F1-F10 give 59-68, and 84, 94 or 104 on with Shift, Ctrl or Alt;
// F11 and F12 give 133 and 134, and 135/136, 137/138 or 139/140 with them.
inline constexpr KeyPress FunctionKey(int number, KeyModifier modifier) {
  constexpr std::uint8_t kLow[] = {scan::kF1, 84, 94, 104};
  constexpr std::uint8_t kHigh[] = {scan::kF11, 135, 137, 139};
  const auto held = static_cast<int>(modifier);
  return Extended(static_cast<std::uint8_t>(number <= 10 ? kLow[held] + number - 1 : kHigh[held] + number - 11));
}

// An editing key (scan::kHome to scan::kDelete) with a modifier: Shift leaves its code as it
// is, Ctrl and Alt give codes of their own.
inline constexpr KeyPress EditingKey(std::uint8_t scan_code, KeyModifier modifier) {
  struct Codes {
    std::uint8_t plain, ctrl, alt;
  };
  constexpr Codes kCodes[] = {{scan::kHome, 119, 151},  {scan::kUp, 141, 152},       {scan::kPageUp, 132, 153},
                              {scan::kLeft, 115, 155},  {scan::kRight, 116, 157},    {scan::kEnd, 117, 159},
                              {scan::kDown, 145, 160},  {scan::kPageDown, 118, 161}, {scan::kInsert, 146, 162},
                              {scan::kDelete, 147, 163}};
  for (const Codes& codes : kCodes) {
    if (codes.plain != scan_code) continue;
    if (modifier == KeyModifier::kCtrl) return Extended(codes.ctrl);
    if (modifier == KeyModifier::kAlt) return Extended(codes.alt);
  }
  return Extended(scan_code);
}

// Alt with a letter key (`letter` 0-25 for A-Z, by its place on the keyboard) gives a zero and
// the old keyboard's scan code of that key.
inline constexpr KeyPress AltLetterKey(int letter) {
  constexpr std::uint8_t kLetterScanCodes[] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  return Extended(kLetterScanCodes[letter]);
}
// Alt with the digit keys 1 to 9 and 0 (`digit` 0-9 for 1 to 9 and 0, as they lie on the keyboard)
// gives 120 to 129.
inline constexpr KeyPress AltDigitKey(int digit) { return Extended(static_cast<std::uint8_t>(120 + digit)); }

// Numbers of the two key traps the game arms.
inline constexpr int kTrapF1 = 1;
inline constexpr int kTrapF12 = 31;

}  // namespace gibbetry
