#pragma once
#include "game/GameState.h"

namespace gibbetry {

void StartRound(Game& game);

}  // namespace gibbetry
