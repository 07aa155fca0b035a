#pragma once
#include <cstdint>
#include <string>

#include "game/GameState.h"

namespace gibbetry {

inline constexpr const char* kHighScoreFileName = "GIBBETRY.HI";

void LoadHighScoreTable(Game& game);
void ReadHighScoresToEnd(Game& game);
void InsertHighScore(HighScoreTable& table, const std::string& name, std::int16_t score);
void SaveHighScoreTable(Game& game);
void UpdateHighScores(Game& game, const std::string& name, std::int16_t score);
void WriteDefaultHighScoreFile(Game& game);

}  // namespace gibbetry
