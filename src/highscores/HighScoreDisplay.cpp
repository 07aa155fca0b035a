#include "highscores/HighScoreDisplay.h"

namespace gibbetry {

// Placeholders until the high-score table exists.
void ShowHighScoreTable(Game&) {}
void HighScoreKeyHandler(Game&) {}

}  // namespace gibbetry
