// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/terminal/ColourMode.h"

#include <array>
#include <cstdlib>
#include <limits>

namespace gibbetry::terminal {

namespace {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

Rgb Split(std::uint32_t rgb) {
  return Rgb{static_cast<int>((rgb >> 16) & 0xffu), static_cast<int>((rgb >> 8) & 0xffu),
             static_cast<int>(rgb & 0xffu)};
}

int DistanceSquared(const Rgb& a, const Rgb& b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// The index (0-255) of the entry of the xterm 256-colour palette nearest to the colour: one of the
// 6 x 6 x 6 cube or of the 24 greys. The first 16 entries differ between terminals and are avoided.
int NearestPaletteEntry(const Rgb& colour) {
  static constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
  auto nearest_level = [](int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(kCubeLevels[i] - value) < std::abs(kCubeLevels[best] - value)) best = i;
    return best;
  };
  const int r = nearest_level(colour.red), g = nearest_level(colour.green), b = nearest_level(colour.blue);
  int best_index = 16 + 36 * r + 6 * g + b;
  int best_distance = DistanceSquared(colour, Rgb{kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]});
  for (int grey = 0; grey < 24; ++grey) {
    const int level = 8 + 10 * grey;
    const int distance = DistanceSquared(colour, Rgb{level, level, level});
    if (distance < best_distance) {
      best_distance = distance;
      best_index = 232 + grey;
    }
  }
  return best_index;
}

// The ANSI colour (0-7 normal, 8-15 bright) nearest to the colour, among the 16 colours as the
// EGA showed them. ANSI numbers its colours with red as bit 0 and blue as bit 2.
int NearestAnsiColour(const Rgb& colour) {
  static constexpr std::array<Rgb, 16> kAnsi = {{
      {0x00, 0x00, 0x00},
      {0xaa, 0x00, 0x00},
      {0x00, 0xaa, 0x00},
      {0xaa, 0x55, 0x00},
      {0x00, 0x00, 0xaa},
      {0xaa, 0x00, 0xaa},
      {0x00, 0xaa, 0xaa},
      {0xaa, 0xaa, 0xaa},
      {0x55, 0x55, 0x55},
      {0xff, 0x55, 0x55},
      {0x55, 0xff, 0x55},
      {0xff, 0xff, 0x55},
      {0x55, 0x55, 0xff},
      {0xff, 0x55, 0xff},
      {0x55, 0xff, 0xff},
      {0xff, 0xff, 0xff},
  }};
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (int i = 0; i < 16; ++i) {
    const int distance = DistanceSquared(colour, kAnsi[i]);
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
    }
  }
  return best;
}

}  // namespace

ColourMode DetectColourMode(std::string_view colorterm, std::string_view term) {
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourMode::kTrueColour;
  if (term.find("256color") != std::string_view::npos) return ColourMode::kPalette256;
  return ColourMode::kPalette16;
}

std::string ColourParameters(ColourMode mode, std::uint32_t rgb, bool foreground) {
  const Rgb colour = Split(rgb);
  switch (mode) {
    case ColourMode::kTrueColour:
      return std::string(foreground ? "38;2;" : "48;2;") + std::to_string(colour.red) + ';' +
             std::to_string(colour.green) + ';' + std::to_string(colour.blue);
    case ColourMode::kPalette256:
      return std::string(foreground ? "38;5;" : "48;5;") + std::to_string(NearestPaletteEntry(colour));
    case ColourMode::kPalette16: {
      const int ansi = NearestAnsiColour(colour);
      const int base = (foreground ? 30 : 40) + (ansi >= 8 ? 60 : 0);
      return std::to_string(base + ansi % 8);
    }
  }
  return {};
}

}  // namespace gibbetry::terminal
