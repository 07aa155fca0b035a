#pragma once
#include "game/GameState.h"

namespace gibbetry {

inline constexpr const char* kWordListFileName = "GIBBETRY.WDS";

// Reads the word list file into words and wordCount.
void LoadWordList(Game& game);
// Replaces the file's whole content with the word list.
void SaveWordList(Game& game);

}  // namespace gibbetry
