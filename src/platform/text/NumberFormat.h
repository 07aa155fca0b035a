// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>

namespace gibbetry {

// The integer format of screen, printer and files: a space or minus sign, the digits, a space.
inline std::string FormatNumber(std::int16_t value) {
  const int v = value;
  return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " ";
}

}  // namespace gibbetry
