// SPDX-License-Identifier: GPL-2.0-or-later
#include "screens/TitleScreen.h"

#include <array>
#include <string>

#include "state/TypedText.h"
#include "presentation/Colours.h"
#include "codec/StorableText.h"

namespace gibbetry {

namespace {

// Longer names would push the status row and the high-score table past their columns.
constexpr std::size_t kMaxNameLength = 30;

constexpr auto kFirstPage = std::to_array<const char*>({
    "    The object of this game is to guess a randomly selected word",
    "that the computer has chosen without making more than 10 errors.",
    "    You get 1 point for every letter you guess correctly.",
    "    If you guess the word without making any errors, you will get",
    "a double bonus added to your score.  The double bonus is the number",
    "of letters in the word times two.",
    "     You get a BONUS score for every word (unless you're very bad at",
    "this game!).  How much of a bonus depends on how many times you guess",
    "the letters wrong and how large the word is, the smaller the word, the",
    "smaller the bonus (as smaller words tend to be easier to guess).",
    "     If you guess the word without any errors, you'll get DOUBLE the",
    "bonus for that word!",
});

constexpr auto kSecondPage = std::to_array<const char*>({
    "",
    "     There is a 'CHEAT' (programmers) key in this game, it is meant",
    "for programming purposes only but if you discover it you may be",
    "intersted in the info it provides (like the word etc... ;)).  There",
    "is a consequence for using this mode, I will let you find out what",
    "that is, for yourself. >8}",
    "",
    "     [F1]  Views high scores.",
    "     [ESC] Updates high scores and quits the game.",
    "",
    "     Enjoy the game;",
    "     Programmed by the Gibbetry developers.",
    "     Game idea: the classic pencil-and-paper hangman.",
    "",
    "<Press any key to play the game>",
});

void PrintLine(ConsoleServices& console, std::string_view text) { console.PrintItem(text, LineEnding::kLineEnd); }

// Why a name cannot be played under, in a few words for the player; empty when it can.
std::string NameProblem(const std::string& name) {
  if (name.size() > kMaxNameLength) return "it is longer than " + std::to_string(kMaxNameLength) + " characters";
  return WhyNotStorable(name);
}

// Asks until the player gives a name that is not blank and that the high-score file can
// hold exactly. Blank answers are simply asked again; other refusals say why.
std::string AskForName(ConsoleServices& console) {
  for (;;) {
    std::string typed;
    while (NormaliseTyped(typed).empty()) {
      PrintLine(console, "");
      typed = console.PromptedInput("What is your name");
    }
    std::string name = NormaliseTyped(typed);
    const std::string problem = NameProblem(name);
    if (problem.empty()) return name;
    PrintLine(console, "Please choose another name: " + problem + ".");
  }
}

}  // namespace

void ShowTitleAndInstructions(Game& game) {
  ConsoleServices& console = game.console;
  GameState& state = game.state;
  console.SetColours(colour::kYellow, colour::kBlue);
  console.ClearScreen();

  state.playerName = AskForName(console);
  state.playerFirstName = state.playerName.substr(0, state.playerName.find(' '));

  console.ClearScreen();
  console.PrintItem("Welcome to Gibbetry ", LineEnding::kNone);
  console.PrintItem(state.playerFirstName, LineEnding::kNone);
  PrintLine(console, "!");
  PrintLine(console, "");
  for (const char* line : kFirstPage) PrintLine(console, line);
  PrintLine(console, "");
  PrintLine(console, "<Press any key to continue>");
  // The waits leave their keys queued: they are the first two keys of the first round.
  console.Pause(0);

  for (const char* line : kSecondPage) PrintLine(console, line);
  console.Pause(0);
  console.SetColours(std::nullopt, colour::kBlack);
}

}  // namespace gibbetry
