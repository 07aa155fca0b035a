// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <cstdint>

namespace gibbetry::ega {

// 0xRRGGBB of an EGA display colour 0-63 (six bits rgbRGB).
std::uint32_t DisplayColourRgb(int display_colour);

// Which display colour each of the 16 colour numbers shows.
class Palette {
 public:
  Palette();  // the default EGA mapping
  void SetDisplayColour(int colour_number, int display_colour) { display_[colour_number] = display_colour; }
  std::uint32_t Rgb(int colour_number) const { return DisplayColourRgb(display_[colour_number]); }
  friend bool operator==(const Palette&, const Palette&) = default;

 private:
  std::array<int, 16> display_{};
};

}  // namespace gibbetry::ega
