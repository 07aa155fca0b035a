// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/Score.h"

#include <algorithm>

namespace gibbetry {

// The sum is formed as an int: 32760 plus 10 gives 32770, stored as 32767.
void AddToScore(GameState& state, int points) {
  state.score = static_cast<std::int16_t>(std::min(state.score + points, static_cast<int>(kMaxScore)));
}

}  // namespace gibbetry
