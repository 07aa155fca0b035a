// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "state/GameState.h"

namespace gibbetry {

void ShowHighScoreTable(Game& game);
// The F1 key trap's handler.
void HighScoreKeyHandler(Game& game);

}  // namespace gibbetry
