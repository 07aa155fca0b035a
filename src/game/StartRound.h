// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "state/GameState.h"

namespace gibbetry {

void StartRound(Game& game);

}  // namespace gibbetry
