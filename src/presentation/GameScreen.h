#pragma once
#include "game/GameState.h"

namespace gibbetry {

// The text column of letter i (1-based) of a word of `word_length` letters on row 20.
inline int LetterColumn(int i, int word_length) { return 2 * i - word_length + 38; }
inline constexpr int kLetterRow = 20;

// Clears the play areas and draws the fixed frame of a round.
void DrawGameScreen(Game& game);
// Redraws the status row, the alphabet line and the gallows figure.
void RefreshStatus(Game& game);

}  // namespace gibbetry
