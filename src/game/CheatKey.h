// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "state/GameState.h"

namespace gibbetry {

// The F12 key trap's handler.
void OnCheatKey(Game& game);

}  // namespace gibbetry
