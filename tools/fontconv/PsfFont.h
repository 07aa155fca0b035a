// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fontconv {

// A console bitmap font: `glyph_count` glyphs of `height` rows, each row `BytesPerRow()` bytes
// with the leftmost pixel in the top bit.
struct PsfFont {
  int width = 0;
  int height = 0;
  int glyph_count = 0;
  std::vector<std::uint8_t> bitmaps;

  int BytesPerRow() const { return (width + 7) / 8; }
  int BytesPerGlyph() const { return BytesPerRow() * height; }
  // The rows of one glyph; throws std::out_of_range for a glyph the font does not have.
  std::span<const std::uint8_t> Glyph(int index) const;
};

// Parses a PSF version 1 or 2 font; throws std::runtime_error naming what is wrong.
PsfFont ParsePsf(std::span<const std::uint8_t> bytes);

// The bytes of a gzip-compressed (or plain) file; throws std::runtime_error when it cannot be read.
std::vector<std::uint8_t> ReadGzipFile(const std::string& path);

}  // namespace fontconv
