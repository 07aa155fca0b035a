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
inline constexpr std::uint8_t kF10 = 68;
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

// Numbers of the two key traps the game arms.
inline constexpr int kTrapF1 = 1;
inline constexpr int kTrapF12 = 31;

}  // namespace gibbetry
