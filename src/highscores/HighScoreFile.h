// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "state/GameState.h"

namespace gibbetry {

inline constexpr const char* kHighScoreFileName = "GIBBETRY.HI";

void LoadHighScoreTable(Game& game);
void ReadHighScoresToEnd(Game& game);
// The read of the high-score key, which never needs to write: it reads the file under its lock
// where the lock can be had (and a missing file is then replaced by the default one), and
// without the lock elsewhere, where a missing file shows the default table.
void ReadHighScoresForDisplay(Game& game);
void SaveHighScoreTable(Game& game);
void UpdateHighScores(Game& game, const std::string& name, std::int16_t score);
void WriteDefaultHighScoreFile(Game& game);
// The table that the default file holds.
HighScoreTable DefaultHighScoreTable();

}  // namespace gibbetry
