// SPDX-License-Identifier: GPL-2.0-or-later
#include "presentation/MessageRows.h"

#include <string>

namespace gibbetry {

// Erases message rows with one run of spaces, 160 for two rows, relying on wrapping at column 80.
void BlankMessageRows(ConsoleServices& console, int rows) {
  console.MoveCursor(kMessageRow, 1);
  console.PrintItem(std::string(static_cast<std::size_t>(rows * kTextColumns), ' '), LineEnding::kNone);
}

}  // namespace gibbetry
