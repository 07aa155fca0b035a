#pragma once
#include "game/GameState.h"

namespace gibbetry {

void ListWords(Game& game);
void PrintWords(Game& game);

}  // namespace gibbetry
