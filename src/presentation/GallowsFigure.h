// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "state/GameState.h"

namespace gibbetry {

// Draws the pieces of the hanged figure for the round's wrongCount.
void GallowsFigure(Game& game);

}  // namespace gibbetry
