// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "state/GameState.h"

namespace gibbetry {

// The name prompt, the greeting and the two instruction pages.
void ShowTitleAndInstructions(Game& game);

}  // namespace gibbetry
