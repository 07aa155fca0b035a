#pragma once
#include "state/GameState.h"

namespace gibbetry {

// The F12 key trap's handler.
void OnCheatKey(Game& game);

}  // namespace gibbetry
