#pragma once
#include "state/GameState.h"

namespace gibbetry {

void ListWords(Game& game);
void PrintWords(Game& game);

}  // namespace gibbetry
