#include "wordlist/TextCodec.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "wordlist/GroupTable.h"

namespace gibbetry {

namespace {

// Codes 0-95 stand for the characters 32-127, codes 96-254 for the groups in table order.
constexpr int kCharacterOffset = 32;
constexpr int kFirstGroupCode = 96;

char SingleCode(char plain) {
  return static_cast<char>(static_cast<unsigned char>(plain) - kCharacterOffset);
}

// The lowest code of a group equal to the pair. An occurrence of the pair that straddles two
// groups (at an odd index counted from 0) is no group, and the search goes on after it.
std::optional<char> GroupCode(std::string_view pair) {
  const std::string_view table = GroupTable();
  for (std::size_t at = table.find(pair); at != std::string_view::npos; at = table.find(pair, at + 1))
    if (at % 2 == 0) return static_cast<char>(kFirstGroupCode + static_cast<int>(at / 2));
  return std::nullopt;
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
  std::string plain;
  for (const char byte : packed) {
    const int code = static_cast<unsigned char>(byte);
    if (code < kFirstGroupCode) {
      plain += static_cast<char>(code + kCharacterOffset);
    } else {
      // Code 255 would be the group at the table's last position, which holds one character.
      plain += GroupTable().substr(static_cast<std::size_t>(2 * (code - kFirstGroupCode)), 2);
    }
  }
  return plain;
}

}  // namespace gibbetry
