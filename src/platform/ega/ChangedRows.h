// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <vector>

#include "platform/ega/Framebuffer.h"

namespace gibbetry::ega {

// Pixel rows [first, end) of the picture.
struct RowSpan {
  int first = 0;
  int end = 0;
  friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// What a front end that shows only what changed keeps of the picture it last showed: copies
// into `shown` the rows of `now` that differ from it, and gives those rows as spans, neighbours
// joined, top to bottom (none when nothing changed).
std::vector<RowSpan> TakeChangedRows(const Framebuffer& now, Framebuffer& shown);

}  // namespace gibbetry::ega
