// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/text/PrintableText.h"

#include <cstdint>
#include <optional>

#include "platform/text/Utf8.h"

namespace gibbetry {
namespace {

// Walks a message character by character and copies, doubles or escapes each, so that the terminal
// gets no raw control character.
bool IsControl(char32_t code_point) { return code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0); }

void AppendEscapedByte(std::string& out, char byte) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  const auto value = static_cast<std::uint8_t>(byte);
  out += "\\x";
  out += kHexDigits[value >> 4];
  out += kHexDigits[value & 0x0F];
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::optional<Utf8Character> character = DecodeUtf8(text);
    if (!character || IsControl(character->code_point)) {
      // Only the first byte goes; the rest of a refused or control character is read afresh, so
      // U+0085 becomes \xc2\x85.
      AppendEscapedByte(out, text[0]);
      text.remove_prefix(1);
      continue;
    }
    // Keeps a typed \x1b distinct from an escaped byte.
    if (text[0] == '\\') out += '\\';
    out.append(text.substr(0, character->length));
    text.remove_prefix(character->length);
  }
  return out;
}

std::string UserMessageLine(std::string_view message) { return "gibbetry: " + PrintableText(message) + '\n'; }

}  // namespace gibbetry
