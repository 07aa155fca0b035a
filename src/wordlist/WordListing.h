// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "state/GameState.h"

namespace gibbetry {

void ListWords(Game& game);
void PrintWords(Game& game);

}  // namespace gibbetry
