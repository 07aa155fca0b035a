// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

#include "state/GameState.h"

namespace gibbetry {

// After every evaluated guess: a solved word earns its bonus, the tenth wrong letter hangs
// the player; either way the round is over.
void CheckRoundEnd(Game& game);

// The bonus of a word solved after `wrong_count` wrong letters: word length + 3 - wrong
// letters, doubled when there was none. Only a bonus above 0 is ever added.
std::int16_t RoundBonus(int word_length, int wrong_count);

}  // namespace gibbetry
