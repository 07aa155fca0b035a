// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/ega/ChangedRows.h"

#include <cstring>

namespace gibbetry::ega {

std::vector<RowSpan> TakeChangedRows(const Framebuffer& now, Framebuffer& shown) {
  std::vector<RowSpan> spans;
  for (int y = 0; y < kHeight; ++y) {
    if (std::memcmp(now.Row(y), shown.Row(y), kWidth) == 0) continue;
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
