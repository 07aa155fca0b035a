// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace gibbetry {

// Opens /dev/null on each of standard input, output and error that is closed, first thing at
// start: otherwise the next file or connection the program opens takes that number, and what is
// meant for the player (or read from the keyboard) goes to it instead. It is opened read-only,
// so that a write to a closed output still fails as it would have. Opening it would fail
// only where /dev/null is missing; then the descriptor stays closed, as it was.
void OpenClosedStandardDescriptors();

}  // namespace gibbetry
