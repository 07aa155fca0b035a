#pragma once
#include "state/GameState.h"

namespace gibbetry {

void StartRound(Game& game);

}  // namespace gibbetry
