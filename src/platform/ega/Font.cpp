// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/ega/Font.h"

#include <cstring>

#include "Cp437FontTable.h"

namespace gibbetry::ega {

const std::array<std::uint8_t, kGlyphHeight>& Cp437Glyph(std::uint8_t code) { return generated::kCp437Font[code]; }

void DrawGlyph(Framebuffer& fb, int row, int column, std::uint8_t code, std::uint8_t foreground,
               std::uint8_t background) {
  const int left = (column - 1) * kGlyphWidth;
  const int top = (row - 1) * kGlyphHeight;
  if (left < 0 || left + kGlyphWidth > kWidth || top < 0 || top + kGlyphHeight > kHeight) return;
  const auto& glyph = Cp437Glyph(code);
  // Text is most of what the screen draws, so each glyph row of eight pixels is written as one
  // 64-bit word: the row's bits select, byte by byte, the foreground or the background.
  static const std::array<std::uint64_t, 256> kRowMasks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
      std::uint8_t bytes[kGlyphWidth];
      for (int x = 0; x < kGlyphWidth; ++x) bytes[x] = ((bits >> (kGlyphWidth - 1 - x)) & 1U) ? 0xFF : 0x00;
      std::memcpy(&masks[bits], bytes, sizeof bytes);
    }
    return masks;
  }();
  constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
  const std::uint64_t fore = kEveryByte * foreground;
  const std::uint64_t back = kEveryByte * background;
  for (int y = 0; y < kGlyphHeight; ++y) {
    const std::uint64_t mask = kRowMasks[glyph[static_cast<std::size_t>(y)]];
    const std::uint64_t span = (fore & mask) | (back & ~mask);
    std::memcpy(fb.Row(top + y) + left, &span, sizeof span);
  }
}

}  // namespace gibbetry::ega
