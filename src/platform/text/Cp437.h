// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gibbetry {

// The Unicode code point of each code page 437 glyph, 0-31 and 127 as the screen shows them.
char32_t Cp437ToUnicode(std::uint8_t code);
void AppendUtf8(std::string& out, char32_t code_point);
// The most bytes that PutUtf8 writes for one code point.
inline constexpr int kMostUtf8Bytes = 4;
// Writes the code point's UTF-8 bytes at `out` and returns the place after them.
char* PutUtf8(char* out, char32_t code_point) noexcept;
// The code page 437 character that a typed code point stands for: printable ASCII as itself,
// other characters by the table from 128 up; none for control characters and the rest.
std::optional<std::uint8_t> TypedCharacterToCp437(char32_t code_point);

}  // namespace gibbetry
