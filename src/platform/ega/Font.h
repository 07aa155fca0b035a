// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <cstdint>

#include "platform/ega/Framebuffer.h"

namespace gibbetry::ega {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 14;

// The 8 x 14 code page 437 glyph of a character: one byte per pixel row, bit 7 leftmost.
const std::array<std::uint8_t, kGlyphHeight>& Cp437Glyph(std::uint8_t code);

// Draws one character cell (row 1-25, column 1-80): glyph pixels in `foreground`, the rest in
// `background`.
void DrawGlyph(Framebuffer& fb, int row, int column, std::uint8_t code, std::uint8_t foreground,
               std::uint8_t background);

}  // namespace gibbetry::ega
