// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/RunGame.h"

#include "game/CheatKey.h"
#include "state/GameState.h"
#include "game/Guesses.h"
#include "game/RoundEnd.h"
#include "game/StartRound.h"
#include "highscores/HighScoreDisplay.h"
#include "platform/Keys.h"
#include "presentation/Taunts.h"
#include "screens/ErrorScreen.h"
#include "screens/TitleScreen.h"
#include "wordlist/WordListFile.h"

namespace gibbetry {

// Sets up one game and then plays rounds without end; the loop has no exit of its own, so leaving
// takes an exception. The word list and taunts are loaded before the graphics screen and title,
// and a round repeats read, evaluate and check in that order until roundOver is set.
void RunGame(ConsoleServices& console, DeviceServices& devices) {
  // One Game per run: a restart leaves through an exception and the next run builds its own.
  Game game(console, devices);

  console.ClearScreen();
  LoadWordList(game);
  game.state.rememberedCount = game.state.wordCount;
  LoadTaunts(game);
  console.SetScreen(ScreenMode::kGraphics);
  ShowTitleAndInstructions(game);
  console.SeedFromClock();
  console.ClearScreen();
  // The handlers hold references to the local game, so they must not be called after it is gone.
  devices.SetErrorTrap([&game] { HandleRuntimeError(game); });
  console.ArmKeyTrap(kTrapF1, [&game] { HighScoreKeyHandler(game); });
  console.ArmKeyTrap(kTrapF12, [&game] { OnCheatKey(game); });

  for (;;) {
    StartRound(game);
    while (!game.round.roundOver) {
      ReadGuess(game);
      EvaluateGuess(game);
      CheckRoundEnd(game);
    }
  }
}

}  // namespace gibbetry
