// SPDX-License-Identifier: GPL-2.0-or-later
#include "screens/QuitSequence.h"

#include <cstdlib>
#include <string>

#include "state/TypedText.h"
#include "highscores/HighScoreDisplay.h"
#include "highscores/HighScoreFile.h"
#include "presentation/Colours.h"
#include "presentation/Prompts.h"

namespace gibbetry {

namespace {

constexpr double kAnswerShown_s = 1;

// Waits for Y or N in either case; every other key is read and ignored, without an echo.
std::string ReadPlayAgainAnswer(ConsoleServices& console) {
  std::string answer;
  while (answer != "Y" && answer != "N") answer = UpperCaseLetters(console.ReadKeyNow());
  return answer;
}

void SayFarewell(Game& game) {
  ConsoleServices& console = game.console;
  console.PrintItem("chicken!", LineEnding::kLineEnd);
  console.Pause(kAnswerShown_s);
  console.SetScreen(ScreenMode::kText);
  console.SetColours(colour::kLightGrey, colour::kBlack);
  console.PrintItem("", LineEnding::kLineEnd);
  console.PrintItem("Bye ", LineEnding::kNone);
  console.PrintItem(game.state.playerFirstName, LineEnding::kNone);
  console.PrintItem("!", LineEnding::kLineEnd);
  console.PrintItem("", LineEnding::kLineEnd);
}

}  // namespace

void RunQuitSequence(Game& game) {
  ConsoleServices& console = game.console;
  UpdateHighScores(game, game.state.playerName, game.state.score);
  ShowHighScoreTable(game);
  console.PrintItem("", LineEnding::kLineEnd);
  console.PrintItem(kPlayAgainPrompt, LineEnding::kNone);
  if (ReadPlayAgainAnswer(console) == "N") {
    SayFarewell(game);
    game.devices.EndProgram();
  } else {
    console.PrintItem("good choice!", LineEnding::kLineEnd);
    console.Pause(kAnswerShown_s);
    // Start-up runs again from its first step with nothing of this run kept.
    game.devices.RestartProgram();
  }
  // Never reached: both calls above are [[noreturn]], but GCC does not apply that to a virtual
  // call and would warn that this function returns.
  std::abort();
}

}  // namespace gibbetry
