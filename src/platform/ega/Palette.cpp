// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/ega/Palette.h"

#include <string>

#include "platform/RuntimeError.h"

namespace gibbetry::ega {

namespace {

constexpr int kDisplayColours = 64;

// Each display colour has two bits per primary: the strong one adds 0xAA, the weak one 0x55.
std::uint32_t Primary(int display_colour, int strong_bit, int weak_bit) {
  std::uint32_t level = 0;
  if (display_colour & (1 << strong_bit)) level += 0xAA;
  if (display_colour & (1 << weak_bit)) level += 0x55;
  return level;
}

}  // namespace

std::uint32_t DisplayColourRgb(int display_colour) {
  if (display_colour < 0 || display_colour >= kDisplayColours)
    throw RuntimeError(error::kIllegalFunctionCall,
                       "display colour " + std::to_string(display_colour) + " is not in 0 to 63");
  const std::uint32_t red = Primary(display_colour, 2, 5);
  const std::uint32_t green = Primary(display_colour, 1, 4);
  const std::uint32_t blue = Primary(display_colour, 0, 3);
  return red << 16 | green << 8 | blue;
}

// Colours 0-7 show the low-intensity colours, except that 6 shows brown (20) rather than dark
// yellow; colours 8-15 show the high-intensity set 56-63.
Palette::Palette() : display_{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63} {}

}  // namespace gibbetry::ega
