// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "state/GameState.h"

namespace gibbetry {

// Esc at the guess prompt: records the score, shows the table, asks to play again.
[[noreturn]] void RunQuitSequence(Game& game);

}  // namespace gibbetry
