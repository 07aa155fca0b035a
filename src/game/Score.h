// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>

#include "state/GameState.h"

namespace gibbetry {

// The highest score the game's signed 16-bit integers can hold.
inline constexpr std::int16_t kMaxScore = 32767;

// Adds points (never negative) to the running score. A very long game could pass the 16-bit
// limit, so the score stops at kMaxScore instead of wrapping round to a negative value.
void AddToScore(GameState& state, int points);

}  // namespace gibbetry
