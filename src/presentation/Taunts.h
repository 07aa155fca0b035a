// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "state/GameState.h"

namespace gibbetry {

void LoadTaunts(Game& game);
// A random taunt on row 16 for 3 seconds.
void ShowTaunt(Game& game);

}  // namespace gibbetry
