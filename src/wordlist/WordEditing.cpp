// SPDX-License-Identifier: GPL-2.0-or-later
#include "wordlist/WordEditing.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "state/TypedText.h"
#include "platform/Keys.h"
#include "presentation/Colours.h"
#include "presentation/GameScreen.h"
#include "presentation/MessageRows.h"
#include "wordlist/WordListFile.h"
#include "wordlist/WordListing.h"
#include "wordlist/WordRules.h"

namespace gibbetry {

namespace {

constexpr int kQuestionRow = 17;
// The column of the "Y" that ends both confirmation questions; typing overwrites it.
constexpr int kAnswerColumn = 21;
constexpr const char* kLastWordMessage = "The last word of the list cannot be deleted.";

// Asks the question on row 17 and reads the answer over its final "Y": only "N" cancels.
bool Confirmed(Game& game, const char* question) {
  game.console.MoveCursor(kQuestionRow, 1);
  game.console.PrintItem(question, LineEnding::kLineEnd);
  game.console.MoveCursor(kQuestionRow, kAnswerColumn);
  return NormaliseTyped(game.console.LineInput("")) != "N";
}

std::string AskForWord(Game& game, const char* prompt) {
  game.console.MoveCursor(kMessageRow, 1);
  return NormaliseTyped(game.console.LineInput(prompt));
}

// A message on row 16 for a while; a key pressed meanwhile ends the wait and stays queued.
void ShowMessage(Game& game, const std::string& text, double seconds) {
  game.console.MoveCursor(kMessageRow, 1);
  game.console.PrintItem(text, LineEnding::kLineEnd);
  game.console.Pause(seconds);
}

bool Contains(const WordList& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

void MaintenanceDispatch(Game& game) {
  ConsoleServices& console = game.console;
  const std::string& key = game.round.lastKey;
  console.MoveCursor(kKeyCodeRow, kKeyCodeColumn);
  console.SetColours(colour::kLightGrey, std::nullopt);
  if (key.empty()) return;
  if (key[0] != '\0') {
    console.PrintItem(static_cast<std::int16_t>(static_cast<unsigned char>(key[0])), LineEnding::kNone);
    console.PrintItem("    ", LineEnding::kNone);
    return;
  }
  const auto scan_code = static_cast<std::uint8_t>(key.back());
  console.PrintItem(std::int16_t{0}, LineEnding::kNone);
  console.PrintItem("+", LineEnding::kNone);
  console.PrintItem(static_cast<std::int16_t>(scan_code), LineEnding::kNone);
  switch (scan_code) {
    case scan::kInsert: AddWord(game); break;
    case scan::kDelete: DeleteWord(game); break;
    case scan::kPageUp: PrintWords(game); break;
    case scan::kPageDown: ListWords(game); break;
    default: break;
  }
}

void AddWord(Game& game) {
  const std::string word = AskForWord(game, "Enter new word> ");
  if (word.empty()) {
    BlankMessageRows(game.console, 2);
    return;
  }
  // A word that would not come back from the file, or that the screen cannot lay out, is
  // refused before anything is asked or written; so is a word past the 16-bit count.
  std::string problem = WhyNotAWord(word);
  if (problem.empty() && game.state.wordCount == std::numeric_limits<std::int16_t>::max()) problem = "the list is full";
  if (!problem.empty()) {
    BlankMessageRows(game.console, 2);
    ShowMessage(game, "Word not added: " + problem + ".", 2);
    BlankMessageRows(game.console, 1);
    return;
  }
  if (!Confirmed(game, "Are you sure [Y/N]: Y")) {
    BlankMessageRows(game.console, 2);
    return;
  }
  if (Contains(game.state.words, word)) {
    BlankMessageRows(game.console, 2);
    ShowMessage(game, "Word already exists.", 2);
    BlankMessageRows(game.console, 1);
    return;
  }
  BlankMessageRows(game.console, 2);
  game.console.MoveCursor(kMessageRow, 1);
  game.console.PrintItem("Updating GIBBETRY.WDS file...", LineEnding::kNone);
  ChangeWordList(game, [&](WordList& words) {
    // Another game may have added it meanwhile: then it is in the list already, as asked.
    if (Contains(words, word)) return false;
    words.push_back(word);
    return true;
  });
  RefreshStatus(game);
  game.console.PrintItem("done!", LineEnding::kLineEnd);
  game.console.Pause(1);
  BlankMessageRows(game.console, 2);
}

void DeleteWord(Game& game) {
  const std::string word = AskForWord(game, "Enter word to delete> ");
  if (word.empty()) {
    BlankMessageRows(game.console, 2);
    return;
  }
  const bool confirmed = Confirmed(game, "Are you sure? [Y/N] Y");
  BlankMessageRows(game.console, 2);
  if (!confirmed) return;

  if (!Contains(game.state.words, word)) {
    ShowMessage(game, "Word not found.", 2);
  } else if (game.state.words.size() <= 1) {
    // A round needs a word to play, so the list never becomes empty.
    ShowMessage(game, kLastWordMessage, 2);
  } else {
    game.console.MoveCursor(kMessageRow, 1);
    game.console.PrintItem("Word found!  Deleting...", LineEnding::kNone);
    bool last_word = false;
    ChangeWordList(game, [&](WordList& words) {
      // The first match goes. Another game may have deleted it meanwhile: then it is gone, as asked.
      const auto match = std::find(words.begin(), words.end(), word);
      if (match == words.end()) return false;
      last_word = words.size() <= 1;
      if (!last_word) words.erase(match);
      return !last_word;
    });
    RefreshStatus(game);
    if (last_word) {
      ShowMessage(game, kLastWordMessage, 2);
    } else {
      game.console.PrintItem("done!", LineEnding::kLineEnd);
      game.console.Pause(2);
    }
  }
  BlankMessageRows(game.console, 2);
}

}  // namespace gibbetry
