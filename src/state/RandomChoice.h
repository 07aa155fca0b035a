// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/ConsoleServices.h"

namespace gibbetry {

// Entry floor(r x count) + 1 for a fraction r from the random source: 1 to count, each with
// the same chance. Draws exactly one value. `count` must be at least 1.
int RandomEntry(ConsoleServices& console, int count);

}  // namespace gibbetry
