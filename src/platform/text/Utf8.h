// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace gibbetry {

// One UTF-8 character read from the start of `text`: its code point and its length in bytes.
struct Utf8Character {
  char32_t code_point;
  std::size_t length;
};

// Reads the character that starts `text`. None for a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate or a code point past U+10FFFF; `length` of a refused
// character is not given, so callers skip one byte and read on.
std::optional<Utf8Character> DecodeUtf8(std::string_view text);

// Whether `text` starts with the beginning of a character that more bytes could complete.
bool IsIncompleteUtf8(std::string_view text);

}  // namespace gibbetry
