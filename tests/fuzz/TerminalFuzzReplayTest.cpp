// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's input decoder replays its fuzz inputs in builds with the terminal.
#include "FuzzReplay.h"
#include "FuzzTargets.h"

namespace gibbetry::fuzz {

INSTANTIATE_TEST_SUITE_P(Terminal, FuzzReplay, testing::Values(Target{"terminal_input", FuzzTerminalInput}),
                         TargetName);

}  // namespace gibbetry::fuzz
