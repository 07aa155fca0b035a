// SPDX-License-Identifier: GPL-2.0-or-later
#include "presentation/Taunts.h"

#include <array>
#include <string>

#include "state/RandomChoice.h"
#include "presentation/Colours.h"
#include "presentation/MessageRows.h"

namespace gibbetry {

namespace {

// Fills the game's taunt list from a fixed table and shows a random entry near the middle of the
// message row before blanking it. LoadTaunts must run before ShowTaunt, which indexes the entries
// and count that it stored.
constexpr double kTaunt_s = 3;

constexpr std::array<const char*, 20> kTauntLines = {
    "Too bad, so sad...",
    "Wrong!",
    "I don't think so!",
    "Try try again!",
    "Yeah right!",
    "NOT!",
    "Keep guessing!",
    "Think harder!",
    "I hope you were joking!",
    "Is that the BEST you can do?!",
    "I'm waiting...",
    "Is this going to take all day?!",
    "*YAWN*",
    "Have we run out of letters yet?",
    "Try opening your eyes before selecting a letter this time.",
    "Nice weather we're having eh?",
    "Getting frustrated?",
    "Wakey wakey!",
    "Use your head!",
    "Keep retyping it!",
};

}  // namespace

void LoadTaunts(Game& game) {
  TauntList& taunts = game.state.taunts;
  taunts.count = static_cast<std::int16_t>(kTauntLines.size());
  // Replaces the whole list, so loading again does not append duplicates.
  taunts.entries.assign(kTauntLines.size() + 1, std::string());
  for (std::size_t k = 1; k <= kTauntLines.size(); ++k) taunts.entries[k] = kTauntLines[k - 1];
}

void ShowTaunt(Game& game) {
  ConsoleServices& console = game.console;
  const TauntList& taunts = game.state.taunts;
  const std::string& taunt = taunts.entries[static_cast<std::size_t>(RandomEntry(console, taunts.count))];
  // The 6 characters of "Wrong!" start at column 37 and end at 42.
  const int column = 40 - static_cast<int>(taunt.size() / 2);
  console.SetColours(colour::kLightRed, std::nullopt);
  console.MoveCursor(kMessageRow, column);
  console.PrintItem(taunt, LineEnding::kNone);
  console.Pause(kTaunt_s);
  // One row is enough: the longest line, 58 characters from column 11, ends at column 68.
  BlankMessageRows(game.console, 1);
}

}  // namespace gibbetry
