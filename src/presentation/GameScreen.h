// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string_view>

#include "state/GameState.h"

namespace gibbetry {

// The status row: the player's name and score (and programmer mode's counters).
inline constexpr int kStatusRow = 1;
// The text column of letter i (1-based) of a word of `word_length` letters on row 20.
inline int LetterColumn(int i, int word_length) { return 2 * i - word_length + 38; }
inline constexpr int kLetterRow = 20;
// The green frame of the letter cells, one cell of 16 pixels a letter, from this pixel row down.
inline constexpr int kCellTop = 264;
inline constexpr int kCellWidth = 16;
// The prompt row: the guess prompt, then from kAlphabetColumn the 26 letters, each a blank once
// guessed (the alphabet line).
inline constexpr int kPromptRow = 24;
inline constexpr std::string_view kGuessPrompt = "Input letter ";
inline constexpr int kAlphabetColumn = 26;
inline constexpr int kAlphabetLetters = 26;
// The field on the prompt row where programmer mode shows the code of the last key.
inline constexpr int kKeyCodeRow = kPromptRow;
inline constexpr int kKeyCodeColumn = 16;

// Clears the play areas and draws the fixed frame of a round.
void DrawGameScreen(Game& game);
// Redraws the status row, the alphabet line and the gallows figure.
void RefreshStatus(Game& game);
// After a full-screen view: clears the screen and draws the round's game screen again, with only
// the letters found so far in the word's cells (a word that the cheat key showed is not shown).
void RestoreGameScreen(Game& game);

}  // namespace gibbetry
