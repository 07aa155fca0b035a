// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/ega/DrawingArguments.h"

#include <string>

#include "platform/RuntimeError.h"

namespace gibbetry::ega {

// The wide parameter lets the whole value be compared: 256 is refused here, where a narrowing to
// eight bits beforehand would have made it 0.
std::uint8_t CheckedColour(long long colour) {
  if (colour < 0 || colour > kMaxColour)
    throw RuntimeError(error::kIllegalFunctionCall, "colour " + std::to_string(colour) + " is not in 0 to 15");
  return static_cast<std::uint8_t>(colour);
}

int CheckedCoordinate(long long value) {
  if (value < -kMaxCoordinate || value > kMaxCoordinate)
    throw RuntimeError(error::kIllegalFunctionCall,
                       "coordinate " + std::to_string(value) + " is beyond -32767 to 32767");
  // The range just checked fits an int, so nothing is lost.
  return static_cast<int>(value);
}

}  // namespace gibbetry::ega
