#pragma once
#include "game/GameState.h"

namespace gibbetry {

// The F12 key trap's handler.
void OnCheatKey(Game& game);

}  // namespace gibbetry
