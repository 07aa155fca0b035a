// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"
#include "platform/text/TextScreen.h"

namespace gibbetry {

// The rows of pixels [first, end) that a frame changed; empty when first == end.
struct ChangedRows {
  int first = 0;
  int end = 0;
  bool Empty() const { return first == end; }
  friend bool operator==(const ChangedRows&, const ChangedRows&) = default;
};

// What the page shows: the picture as RGBA bytes for its canvas, and the text grid behind it.
// Each frame converts only the pixel rows that differ from the last one shown (every row when
// the palette changed), each pixel through a table of the 16 colours' RGBA words. The text is
// kept as a copy of the grid and turned into the text dump only when asked for.
class PageScreen {
 public:
  PageScreen();

  ChangedRows Show(const ega::Framebuffer& pixels, const ega::Palette& palette, const TextScreen& text);
  // 640 x 350 pixels of four bytes: red, green, blue, 255.
  const std::uint8_t* Rgba() const { return reinterpret_cast<const std::uint8_t*>(rgba_.data()); }
  std::string TextDump() const { return text_.DumpUtf8(); }

 private:
  void ConvertRow(int y);

  ega::Framebuffer shown_;  // the colour numbers last converted; the text grid's pixels
  TextScreen text_{shown_};
  ega::Palette palette_;
  std::array<std::uint32_t, 16> rgba_of_colour_{};
  std::vector<std::uint32_t> rgba_;
};

}  // namespace gibbetry
