// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/ConsoleServices.h"

namespace gibbetry {

// A box between two corners, both included, filled with one colour.
inline void FilledBox(ConsoleServices& console, int x1, int y1, int x2, int y2, int colour_number) {
  console.DrawLine(x1, y1, x2, y2, colour_number, LineStyle::kFilledBox);
}

}  // namespace gibbetry
