// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "state/HighScoreTable.h"

namespace gibbetry {

// Puts a new score into the table in its place, as the game always has (HighScoreInsert.cpp).
void InsertHighScore(HighScoreTable& table, const std::string& name, std::int16_t score);

}  // namespace gibbetry
