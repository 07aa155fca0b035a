// SPDX-License-Identifier: GPL-2.0-or-later
#include "wordlist/WordListing.h"

#include <string>

#include "state/TypedText.h"
#include "platform/Keys.h"
#include "presentation/GameScreen.h"
#include "presentation/MessageRows.h"

namespace gibbetry {

namespace {

// Shows the word list on the screen or sends it to the printer, in list order and one print zone
// after another. ListWords takes over the whole screen, so it ends with RestoreGameScreen;
// PrintWords uses the message rows and blanks them on both ways out.
constexpr int kReturnPromptColumn = 24;

}  // namespace

void ListWords(Game& game) {
  ConsoleServices& console = game.console;
  console.ClearScreen();
  for (const std::string& word : game.state.words) console.PrintItem(word, LineEnding::kNextZone);
  console.PrintItem("", LineEnding::kLineEnd);
  console.MoveCursor(std::nullopt, kReturnPromptColumn);
  console.PrintItem("<PRESS ANY KEY TO RETURN TO GAME>", LineEnding::kLineEnd);
  // The key is left queued: it is the round's next key.
  console.Pause(0);

  RestoreGameScreen(game);
}

void PrintWords(Game& game) {
  ConsoleServices& console = game.console;
  console.MoveCursor(kMessageRow, 1);
  console.PrintItem("Turn on printer and press any key to print. ([ESC] to abort)", LineEnding::kLineEnd);
  // An empty key means that none is waiting, so the loop asks again until one comes.
  std::string key;
  while (key.empty()) key = UpperCaseLetters(console.ReadKeyNow());
  if (key == std::string(1, static_cast<char>(keycode::kEscape))) {
    BlankMessageRows(game.console, 2);
    return;
  }
  console.PrintItem("Printing...", LineEnding::kNone);
  for (const std::string& word : game.state.words) game.devices.PrintToPrinter(word, LineEnding::kNextZone);
  // Ends the printer line that the last word, sent with kNextZone, left open.
  game.devices.PrintToPrinter("", LineEnding::kLineEnd);
  console.PrintItem("done!", LineEnding::kLineEnd);
  console.Pause(2);
  BlankMessageRows(game.console, 2);
}

}  // namespace gibbetry
