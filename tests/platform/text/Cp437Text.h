// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/Cp437.h"

namespace gibbetry::testing_support {

// Code page 437 text in UTF-8, each byte as the screen shows its glyph.
inline std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace gibbetry::testing_support
