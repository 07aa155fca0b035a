#pragma once
#include "game/state/GameState.h"

namespace gibbetry {

void StartRound(Game& game);

}  // namespace gibbetry
