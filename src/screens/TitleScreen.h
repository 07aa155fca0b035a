#pragma once
#include "state/GameState.h"

namespace gibbetry {

// The name prompt, the greeting and the two instruction pages.
void ShowTitleAndInstructions(Game& game);

}  // namespace gibbetry
