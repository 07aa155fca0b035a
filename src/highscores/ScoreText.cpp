// SPDX-License-Identifier: GPL-2.0-or-later
#include "highscores/ScoreText.h"

#include <cstddef>

namespace gibbetry {

namespace {
// Larger than any 16-bit score: accumulating stops here, so long digit runs cannot overflow.
constexpr std::int32_t kValueLimit = 1'000'000;
}  // namespace

std::int32_t ScoreTextValue(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') {
    negative = text[at] == '-';
    ++at;
  }
  std::int32_t magnitude = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    if (magnitude < kValueLimit) magnitude = magnitude * 10 + (text[at] - '0');
  return negative ? -magnitude : magnitude;
}

}  // namespace gibbetry
