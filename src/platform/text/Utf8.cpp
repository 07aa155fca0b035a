// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/text/Utf8.h"

#include <cstdint>

namespace gibbetry {
namespace {

// Decodes UTF-8 one character at a time from the front of a byte string. ReadLeadByte turns the
// first byte into a length, its payload bits and the least value that length may encode.
// DecodeUtf8 joins the continuation bytes to those bits and then checks the result, while
// IsIncompleteUtf8 uses the same lengths to spot text that ends too soon.
struct LeadByte {
  std::size_t length;
  char32_t value_bits;
  char32_t smallest;  // the smallest code point that needs this length
};

std::optional<LeadByte> ReadLeadByte(std::uint8_t byte) {
  if (byte < 0x80) return LeadByte{1, byte, 0};
  if ((byte & 0xE0) == 0xC0) return LeadByte{2, byte & 0x1Fu, 0x80};
  if ((byte & 0xF0) == 0xE0) return LeadByte{3, byte & 0x0Fu, 0x800};
  if ((byte & 0xF8) == 0xF0) return LeadByte{4, byte & 0x07u, 0x10000};
  return std::nullopt;
}

bool IsContinuation(char byte) { return (static_cast<std::uint8_t>(byte) & 0xC0) == 0x80; }

}  // namespace

std::optional<Utf8Character> DecodeUtf8(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::optional<LeadByte> lead = ReadLeadByte(static_cast<std::uint8_t>(text[0]));
  if (!lead || text.size() < lead->length) return std::nullopt;
  char32_t code_point = lead->value_bits;
  for (std::size_t i = 1; i < lead->length; ++i) {
    if (!IsContinuation(text[i])) return std::nullopt;
    // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    code_point = code_point << 6 | (static_cast<std::uint8_t>(text[i]) & 0x3Fu);
  }
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  // C0 80 decodes to 0, below the 0x80 that two bytes need.
  if (code_point < lead->smallest || surrogate || code_point > 0x10FFFF) return std::nullopt;
  return Utf8Character{code_point, lead->length};
}

bool IsIncompleteUtf8(std::string_view text) {
  if (text.empty()) return false;
  const std::optional<LeadByte> lead = ReadLeadByte(static_cast<std::uint8_t>(text[0]));
  if (!lead || text.size() >= lead->length) return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (!IsContinuation(text[i])) return false;
  }
  return true;
}

}  // namespace gibbetry
