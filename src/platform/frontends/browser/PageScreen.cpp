// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/browser/PageScreen.h"

#include <cstring>

namespace gibbetry {

namespace {

// An RGBA pixel as one word whose bytes lie in memory as red, green, blue, alpha.
std::uint32_t RgbaWord(std::uint32_t rgb) {
  // Laying out bytes instead of shifting into a word keeps the order on any endianness: 0xAA5500
  // becomes AA 55 00 FF in memory.
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                 static_cast<std::uint8_t>(rgb), 255};
  std::uint32_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

// The picture shown starts as colour 0 everywhere, so its RGBA is that colour's word throughout.
PageScreen::PageScreen() : rgba_(ega::kWidth * ega::kHeight, RgbaWord(palette_.Rgb(0))) {
  for (int colour = 0; colour < 16; ++colour) rgba_of_colour_[colour] = RgbaWord(palette_.Rgb(colour));
}

std::vector<ega::RowSpan> PageScreen::Show(const ega::Framebuffer& pixels, const ega::Palette& palette,
                                           const TextScreen& text) {
  text_.PutBack(text);
  std::vector<ega::RowSpan> changed = ega::TakeChangedRows(pixels, shown_);
  if (!(palette == palette_)) {
    palette_ = palette;
    for (int colour = 0; colour < 16; ++colour) rgba_of_colour_[colour] = RgbaWord(palette_.Rgb(colour));
    changed = {ega::RowSpan{0, ega::kHeight}};
  }
  for (const ega::RowSpan& span : changed)
    for (int y = span.first; y < span.end; ++y) ConvertRow(y);
  return changed;
}

void PageScreen::ConvertRow(int y) {
  const std::uint8_t* colours = shown_.Row(y);
  std::uint32_t* out = rgba_.data() + static_cast<std::size_t>(y) * ega::kWidth;
  for (int x = 0; x < ega::kWidth; ++x) out[x] = rgba_of_colour_[colours[x] & 15];
}

}  // namespace gibbetry
