#pragma once
#include "game/GameState.h"

namespace gibbetry {

void CheckRoundEnd(Game& game);

}  // namespace gibbetry
