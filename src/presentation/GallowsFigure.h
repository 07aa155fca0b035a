// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "state/GameState.h"

namespace gibbetry {

// The figure's pieces, one for each wrong letter: the wrong letter that adds the last hangs the
// player.
inline constexpr int kGallowsPieces = 10;

// Draws the pieces of the hanged figure for the round's wrongCount.
void GallowsFigure(Game& game);

}  // namespace gibbetry
