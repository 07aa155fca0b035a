// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ega/ChangedRows.h"
#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"
#include "platform/text/TextScreen.h"

namespace gibbetry {

// What the page shows: the picture as RGBA bytes for its canvas, and the text grid behind it.
// Each frame converts only the pixel rows that differ from the last one shown (every row when
// the palette changed), each pixel through a table of the 16 colours' RGBA words, and gives
// them as spans, so that the page draws those rows alone. The text is
// kept as a copy of the grid and turned into the text dump only when asked for.
class PageScreen {
 public:
  PageScreen();

  std::vector<ega::RowSpan> Show(const ega::Framebuffer& pixels, const ega::Palette& palette, const TextScreen& text);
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
