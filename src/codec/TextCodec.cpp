// SPDX-License-Identifier: GPL-2.0-or-later
#include "codec/TextCodec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "codec/GroupTable.h"

namespace gibbetry {

namespace {

// Codes 0-95 stand for the characters 32-127, codes 96-254 for the groups in table order.
constexpr int kCharacterOffset = 32;
constexpr int kCharacters = 96;
constexpr int kFirstGroupCode = kCharacters;

char SingleCode(char plain) { return static_cast<char>(static_cast<unsigned char>(plain) - kCharacterOffset); }

// The lowest code of a group equal to the pair. The groups stand at the table's even indices
// (counted from 0); a pair that straddles two groups is none. Every word of the list is packed
// again when it is loaded, a hundred thousand look-ups at the start, so the codes of all the
// pairs of characters 32-127 are found once (0 where a pair is no group).
std::optional<char> GroupCode(std::string_view pair) {
  static const std::array<std::uint8_t, kCharacters* kCharacters> codes = [] {
    std::array<std::uint8_t, kCharacters * kCharacters> found{};
    const std::string_view table = GroupTable();
    for (std::size_t at = 0; at + 1 < table.size(); at += 2) {
      std::uint8_t& code = found[(table[at] - kCharacterOffset) * kCharacters + (table[at + 1] - kCharacterOffset)];
      if (code == 0) code = static_cast<std::uint8_t>(kFirstGroupCode + at / 2);
    }
    return found;
  }();
  const int first = static_cast<unsigned char>(pair[0]) - kCharacterOffset;
  const int second = static_cast<unsigned char>(pair[1]) - kCharacterOffset;
  if (first < 0 || first >= kCharacters || second < 0 || second >= kCharacters) return std::nullopt;
  if (const std::uint8_t code = codes[first * kCharacters + second]; code != 0) return static_cast<char>(code);
  return std::nullopt;
}

// What each byte unpacks to: one character (first and last the same) or a group of two; and
// whether those are characters 32-127 other than "-" and ":".
struct Expansion {
  char first;
  char last;
  std::uint8_t length;
  bool plain;
};

constexpr bool IsPlain(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= kCharacterOffset && code < kCharacterOffset + kCharacters && c != '-' && c != ':';
}

const std::array<Expansion, 256>& Expansions() {
  static const std::array<Expansion, 256> expansions = [] {
    std::array<Expansion, 256> found{};
    const std::string_view table = GroupTable();
    for (int code = 0; code < 256; ++code) {
      const int group = 2 * (code - kFirstGroupCode);
      if (code < kFirstGroupCode) {
        const char plain = static_cast<char>(code + kCharacterOffset);
        found[code] = {plain, plain, 1, IsPlain(plain)};
      } else if (group + 1 < static_cast<int>(table.size())) {
        found[code] = {table[group], table[group + 1], 2, IsPlain(table[group]) && IsPlain(table[group + 1])};
      } else {
        // Code 255 would be the group at the table's last position, which holds one character.
        found[code] = {table[group], table[group], 1, IsPlain(table[group])};
      }
    }
    return found;
  }();
  return expansions;
}

}  // namespace

std::string PackText(const std::string& plain) {
  std::string packed;
  std::size_t i = 0;
  while (i < plain.size()) {
    // The last character, reached on its own, is never looked up as a pair.
    const std::optional<char> group =
        i + 1 < plain.size() ? GroupCode(std::string_view(plain).substr(i, 2)) : std::nullopt;
    if (group) {
      packed += *group;
      i += 2;
    } else {
      packed += SingleCode(plain[i]);
      i += 1;
    }
  }
  return packed;
}

std::string UnpackText(const std::string& packed) {
  std::string plain = packed;
  UnpackInPlace(plain);
  return plain;
}

bool UnpackInPlace(std::string& text) {
  const std::array<Expansion, 256>& expansions = Expansions();
  // Measured first, then filled from the end backwards: every code gives one character or two,
  // so the characters written never reach a code not yet read. In the web page a call that
  // might throw while a string lives is a round trip into JavaScript, and every word of the
  // list is unpacked at the start: the one call here, the resize, is made while none does.
  const std::size_t packed_length = text.size();
  std::size_t length = 0;
  bool plain_only = true;
  for (const char byte : text) {
    const Expansion& expansion = expansions[static_cast<unsigned char>(byte)];
    length += expansion.length;
    plain_only = plain_only && expansion.plain;
  }
  text.resize(length);
  char* const plain = text.data();
  std::size_t at = length;
  for (std::size_t k = packed_length; k-- > 0;) {
    const Expansion& expansion = expansions[static_cast<unsigned char>(plain[k])];
    at -= expansion.length;
    // Both written, the same place for a single character, so that no branch waits on the code.
    plain[at + expansion.length - 1] = expansion.last;
    plain[at] = expansion.first;
  }
  return plain_only;
}

}  // namespace gibbetry
