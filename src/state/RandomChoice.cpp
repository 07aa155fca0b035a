// SPDX-License-Identifier: GPL-2.0-or-later
#include "state/RandomChoice.h"

#include <cmath>

namespace gibbetry {

// Scales one random fraction to a position counted from 1: 0.5 of 10 gives 6.
int RandomEntry(ConsoleServices& console, int count) {
  return static_cast<int>(std::floor(console.RandomFraction() * count)) + 1;
}

}  // namespace gibbetry
