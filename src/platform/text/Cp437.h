#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace gibbetry {

// The Unicode code point of each code page 437 glyph, 0-31 and 127 as the screen shows them.
char32_t Cp437ToUnicode(std::uint8_t code);
void AppendUtf8(std::string& out, char32_t code_point);
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace gibbetry
