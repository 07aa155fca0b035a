// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/ega/Framebuffer.h"

namespace gibbetry::terminal {

// How a terminal cell's share of the picture is drawn: sextants (2 x 3 blocks per cell, from
// Unicode's legacy computing symbols) where the font has them, half blocks (1 x 2, in code page
// 437 and so in every console font) elsewhere.
enum class BlockStyle { kSextants, kHalfBlocks };

// Chooses the blocks from the player's choice in GIBBETRY_BLOCKS ("half" or "sextants", for a
// font without sextants) and else from TERM: the Linux console's font has no sextants. Both are
// empty when unset.
BlockStyle DetectBlockStyle(std::string_view choice, std::string_view term);

// A rectangle of the picture in pixels, left and top included, right and bottom excluded.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// One terminal cell of block graphics: the block character and its two colour numbers.
struct BlockCell {
  char32_t glyph = U' ';
  std::uint8_t foreground = 0;
  std::uint8_t background = 0;
};

// Samples the rectangle as one cell of blocks. The cell's commonest colour is the background;
// every block that holds any other pixel is drawn in the commonest of the other colours, so that
// one-pixel lines (the rules, frames and the figure's limbs) never vanish.
BlockCell SampleBlocks(const ega::Framebuffer& pixels, const PixelRect& rect, BlockStyle style);

}  // namespace gibbetry::terminal
