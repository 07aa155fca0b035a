// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

// Argument checks shared by the drawing primitives. Each failed check throws RuntimeError 5.
namespace gibbetry::ega {

inline constexpr int kMaxCoordinate = 32767;
inline constexpr std::uint8_t kMaxColour = 15;

std::uint8_t CheckedColour(long long colour);
// Coordinates off the screen are clipped when drawn; only ones beyond +-32767 are refused.
int CheckedCoordinate(long long value);

}  // namespace gibbetry::ega
