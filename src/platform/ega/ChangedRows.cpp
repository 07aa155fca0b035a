// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/ega/ChangedRows.h"

#include <cstdint>
#include <cstring>

namespace gibbetry::ega {

namespace {

// Whether two pixel rows are the same, compared eight bytes at a time: every frame compares the
// whole picture, and the web build's memcmp goes a byte at a time.
bool SameRow(const std::uint8_t* one, const std::uint8_t* other) {
  static_assert(kWidth % sizeof(std::uint64_t) == 0);
  std::uint64_t differs = 0;
  for (int x = 0; x < kWidth; x += static_cast<int>(sizeof(std::uint64_t))) {
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, one + x, sizeof a);
    std::memcpy(&b, other + x, sizeof b);
    differs |= a ^ b;
  }
  return differs == 0;
}

}  // namespace

std::vector<RowSpan> TakeChangedRows(const Framebuffer& now, Framebuffer& shown) {
  std::vector<RowSpan> spans;
  for (int y = 0; y < kHeight; ++y) {
    if (SameRow(now.Row(y), shown.Row(y))) continue;
    std::memcpy(shown.Row(y), now.Row(y), kWidth);
    if (!spans.empty() && spans.back().end == y) {
      spans.back().end = y + 1;
    } else {
      spans.push_back(RowSpan{y, y + 1});
    }
  }
  return spans;
}

}  // namespace gibbetry::ega
