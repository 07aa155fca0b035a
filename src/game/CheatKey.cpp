// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/CheatKey.h"

#include <string>

#include "presentation/Colours.h"
#include "presentation/GameScreen.h"

namespace gibbetry {

void OnCheatKey(Game& game) {
  RoundState& round = game.round;
  ++round.cheatPresses;
  if (round.cheatPresses == 1) return;

  // Every second press shows the word, in brown over whatever the cells hold.
  ConsoleServices& console = game.console;
  for (int i = 1; i <= round.wordLength; ++i) {
    console.SetColours(colour::kBrown, std::nullopt);
    console.MoveCursor(kLetterRow, LetterColumn(i, round.wordLength));
    console.PrintItem(std::string(1, round.secretWord[static_cast<std::size_t>(i - 1)]), LineEnding::kNone);
  }
  round.programmerMode = true;
  round.cheatPresses = 0;
  game.state.score = 0;
  RefreshStatus(game);
}

}  // namespace gibbetry
