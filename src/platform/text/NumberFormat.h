#pragma once
#include <cstdint>
#include <string>

namespace gibbetry {

// The integer format of screen, printer and files: a space or minus sign, the digits, a space.
inline std::string FormatNumber(std::int16_t value) {
  const int v = value;
  return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " ";
}

// The same without the trailing space, as the number-to-text conversion gives it.
inline std::string NumberToText(std::int16_t value) {
  const std::string printed = FormatNumber(value);
  return printed.substr(0, printed.size() - 1);
}

}  // namespace gibbetry
