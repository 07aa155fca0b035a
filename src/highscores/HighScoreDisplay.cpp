// SPDX-License-Identifier: GPL-2.0-or-later
#include "highscores/HighScoreDisplay.h"

#include <string>

#include "highscores/HighScoreFile.h"
#include "presentation/Colours.h"
#include "presentation/GameScreen.h"

namespace gibbetry {

namespace {

constexpr int kMarkerColumn = 4;
constexpr int kNameColumn = 6;
constexpr int kScoreColumn = 40;
constexpr int kPromptColumn = 33;
constexpr char kRuleCharacter = static_cast<char>(236);

// Positions 1 to 9 get a leading space, so that the numbers line up on the right.
std::string PositionText(int position) { return (position < 10 ? " " : "") + std::to_string(position); }

}  // namespace

void ShowHighScoreTable(Game& game) {
  ConsoleServices& console = game.console;
  console.SetColours(colour::kYellow, colour::kBlack);
  console.ClearScreen();
  console.PrintItem(" #   Name" + std::string(30, ' ') + "Score", LineEnding::kLineEnd);
  // The rule fills its row exactly, so the next output starts at the beginning of row 3.
  console.PrintItem(std::string(kTextColumns, kRuleCharacter), LineEnding::kNone);
  for (int position = 1; position <= kHighScorePositions; ++position) {
    const HighScoreEntry& entry = game.highScores.entries[static_cast<std::size_t>(position - 1)];
    console.PrintItem(PositionText(position), LineEnding::kNone);
    console.TabTo(kMarkerColumn);
    console.PrintItem(">", LineEnding::kNone);
    console.TabTo(kNameColumn);
    console.PrintItem(entry.name, LineEnding::kNone);
    console.TabTo(kScoreColumn);
    console.PrintItem(entry.score, LineEnding::kLineEnd);
  }
  console.PrintItem("", LineEnding::kLineEnd);
  console.TabTo(kPromptColumn);
  console.PrintItem("<PRESS ANY KEY>", LineEnding::kLineEnd);
  console.Pause(0);
  // The key that ended the wait is taken, so that it does not reach the game.
  console.ReadKeyNow();
}

void HighScoreKeyHandler(Game& game) {
  ReadHighScoresForDisplay(game);
  ShowHighScoreTable(game);
  RestoreGameScreen(game);
}

}  // namespace gibbetry
