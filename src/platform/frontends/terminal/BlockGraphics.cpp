// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/terminal/BlockGraphics.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace gibbetry::terminal {

namespace {

// Reduces a rectangle of pixels to one block character and two colours. SampleBlocks counts the
// colours, takes the commonest as background and sets a mask bit for each block holding any other
// colour; GlyphOf turns that mask into a character. Both rely on the same bit order and on the
// grid from GridOf, so a change to one must be made in the other.
struct BlockGrid {
  int columns = 0;
  int rows = 0;
};

BlockGrid GridOf(BlockStyle style) { return style == BlockStyle::kSextants ? BlockGrid{2, 3} : BlockGrid{1, 2}; }

// The character of a pattern of blocks; bit (row x columns + column) is set for a lit block.
char32_t GlyphOf(BlockStyle style, unsigned mask) {
  if (style == BlockStyle::kHalfBlocks) {
    // Indexed by mask: bit 0 is the upper half, bit 1 the lower.
    static constexpr std::array<char32_t, 4> kHalves = {U' ', U'\u2580', U'\u2584', U'\u2588'};
    return kHalves[mask & 3u];
  }
  // The sextants U+1FB00 to U+1FB3B hold every pattern but the four that older blocks already
  // have: none, the left half, the right half and all.
  constexpr unsigned kLeftHalf = 0b010101, kRightHalf = 0b101010, kFull = 0b111111;
  if (mask == 0) return U' ';
  if (mask == kLeftHalf) return U'\u258c';
  if (mask == kRightHalf) return U'\u2590';
  if (mask == kFull) return U'\u2588';
  // Each half pattern left out of the range moves later masks down by one: mask 22 lies above the
  // left half (21), so it gives 0x1fb00 + 22 - 1 - 1 = U+1FB14.
  const unsigned skipped = (mask > kLeftHalf ? 1u : 0u) + (mask > kRightHalf ? 1u : 0u);
  return static_cast<char32_t>(0x1fb00u + mask - 1u - skipped);
}

using Counts = std::array<int, 16>;

std::uint8_t Commonest(const Counts& counts, int excluded) {
  int best = -1;
  for (int colour = 0; colour < 16; ++colour) {
    if (colour == excluded) continue;
    // On a tie the lower colour number wins; an `excluded` of -1 leaves none out.
    if (best < 0 || counts[colour] > counts[best]) best = colour;
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace

BlockStyle DetectBlockStyle(std::string_view choice, std::string_view term) {
  if (choice == "half") return BlockStyle::kHalfBlocks;
  if (choice == "sextants") return BlockStyle::kSextants;
  // A choice that is neither word falls through to the terminal's name.
  return term == "linux" ? BlockStyle::kHalfBlocks : BlockStyle::kSextants;
}

BlockCell SampleBlocks(const ega::Framebuffer& pixels, const PixelRect& rect, BlockStyle style) {
  Counts counts{};
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) ++counts[pixels.At(x, y) & 15];
  const std::uint8_t background = Commonest(counts, -1);

  const BlockGrid grid = GridOf(style);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  unsigned mask = 0;
  for (int row = 0; row < grid.rows; ++row) {
    // Multiplying before dividing shares out the remainder: 14 pixels in three rows split at 0, 4,
    // 9 and 14, with no gap or overlap.
    const int top = rect.top + row * height / grid.rows, bottom = rect.top + (row + 1) * height / grid.rows;
    for (int column = 0; column < grid.columns; ++column) {
      const int left = rect.left + column * width / grid.columns;
      const int right = rect.left + (column + 1) * width / grid.columns;
      bool lit = false;
      for (int y = top; y < bottom && !lit; ++y)
        for (int x = left; x < right && !lit; ++x) lit = (pixels.At(x, y) & 15) != background;
      if (lit) mask |= 1u << (row * grid.columns + column);
    }
  }
  // With one colour only, Commonest would have to pick a foreground that is not in the cell, so
  // the background serves as both.
  if (mask == 0) return BlockCell{U' ', background, background};
  return BlockCell{GlyphOf(style, mask), Commonest(counts, background), background};
}

}  // namespace gibbetry::terminal
