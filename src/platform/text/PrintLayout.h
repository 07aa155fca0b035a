// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace gibbetry {

// The placement rules that the screen and the printer share.
inline constexpr int kZoneWidth = 14;

// An item that does not fit in the rest of the line starts the next line, unless it
// already stands at column 1.
inline bool ItemStartsNewLine(int column, int item_length, int line_width) {
  return column > 1 && column + item_length - 1 > line_width;
}

// After an item that left the cursor at `column`: the number of spaces up to the start of the
// next print zone (at least one), or -1 when no complete zone fits there and a new line is due.
inline int ZonePadding(int column, int line_width) {
  const int next_zone = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (next_zone + kZoneWidth - 1 > line_width) return -1;
  return next_zone - column;
}

}  // namespace gibbetry
