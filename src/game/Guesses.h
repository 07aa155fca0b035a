// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "state/GameState.h"

namespace gibbetry {

// Together these carry one guess from key press to score.
void ReadGuess(Game& game);
void EvaluateGuess(Game& game);
void ShowAlreadyPicked(Game& game);

}  // namespace gibbetry
