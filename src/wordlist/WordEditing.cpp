#include "wordlist/WordEditing.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/TypedText.h"
#include "platform/Keys.h"
#include "presentation/GameScreen.h"
#include "presentation/MessageRows.h"
#include "wordlist/WordListFile.h"
#include "wordlist/WordListing.h"
#include "wordlist/WordRules.h"

namespace gibbetry {

namespace {

constexpr int kEditingColour = 7;
constexpr int kQuestionRow = 17;
// The column of the "Y" that ends both confirmation questions; typing overwrites it.
constexpr int kAnswerColumn = 21;
constexpr int kWordListFileFirstWordLine = 2;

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

// The word list file's words without the last one of memory, which is then added: the list
// in memory decides how many lines are read, and the file's own count line is passed over.
WordList ReadFileWordsBeforeAddition(Game& game) {
  DeviceServices& devices = game.devices;
  devices.OpenFile(kWordListFileName, kWordListChannel, FileMode::kInput);
  devices.ReadTextField(kWordListChannel);
  WordList words = ReadWordLines(devices, kWordListFileName, game.state.wordCount, kWordListFileFirstWordLine);
  devices.CloseAllFiles();
  return words;
}

// The word list file's words, as many as its count line gives, without entry `position`.
WordList ReadFileWordsWithout(Game& game, std::size_t position) {
  DeviceServices& devices = game.devices;
  devices.OpenFile(kWordListFileName, kWordListChannel, FileMode::kInput);
  const std::int16_t count = ReadWordCount(devices, kWordListFileName);
  WordList words = ReadWordLines(devices, kWordListFileName, count, kWordListFileFirstWordLine);
  devices.CloseAllFiles();
  if (position < words.size()) words.erase(words.begin() + static_cast<std::ptrdiff_t>(position));
  return words;
}

void StoreWords(Game& game, WordList words) {
  game.state.words = std::move(words);
  game.state.wordCount = static_cast<std::int16_t>(game.state.words.size());
}

}  // namespace

void MaintenanceDispatch(Game& game) {
  ConsoleServices& console = game.console;
  const std::string& key = game.round.lastKey;
  console.MoveCursor(kKeyCodeRow, kKeyCodeColumn);
  console.SetColours(kEditingColour, std::nullopt);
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
    BlankMessageRows(game, 2);
    return;
  }
  // A word that would not come back from the file, or that the screen cannot lay out, is
  // refused before anything is asked or written; so is a word past the 16-bit count.
  std::string problem = WhyNotAWord(word);
  if (problem.empty() && game.state.wordCount == std::numeric_limits<std::int16_t>::max())
    problem = "the list is full";
  if (!problem.empty()) {
    BlankMessageRows(game, 2);
    ShowMessage(game, "Word not added: " + problem + ".", 2);
    BlankMessageRows(game, 1);
    return;
  }
  if (!Confirmed(game, "Are you sure [Y/N]: Y")) {
    BlankMessageRows(game, 2);
    return;
  }
  const WordList& words = game.state.words;
  if (std::find(words.begin(), words.end(), word) != words.end()) {
    BlankMessageRows(game, 2);
    ShowMessage(game, "Word already exists.", 2);
    BlankMessageRows(game, 1);
    return;
  }
  BlankMessageRows(game, 2);
  game.console.MoveCursor(kMessageRow, 1);
  game.console.PrintItem("Updating GIBBETRY.WDS file...", LineEnding::kNone);
  WordList rebuilt = ReadFileWordsBeforeAddition(game);
  rebuilt.push_back(word);
  StoreWords(game, std::move(rebuilt));
  SaveWordList(game);
  RefreshStatus(game);
  game.console.PrintItem("done!", LineEnding::kLineEnd);
  game.console.Pause(1);
  BlankMessageRows(game, 2);
}

void DeleteWord(Game& game) {
  const std::string word = AskForWord(game, "Enter word to delete> ");
  if (word.empty()) {
    BlankMessageRows(game, 2);
    return;
  }
  const bool confirmed = Confirmed(game, "Are you sure? [Y/N] Y");
  BlankMessageRows(game, 2);
  if (!confirmed) return;

  const std::int16_t old_count = game.state.wordCount;
  const WordList& words = game.state.words;
  const auto match = std::find(words.begin(), words.end(), word);
  if (match != words.end() && old_count <= 1) {
    // A round needs a word to play, so the list never becomes empty.
    ShowMessage(game, "The last word of the list cannot be deleted.", 2);
  } else {
    if (match != words.end()) {
      game.console.MoveCursor(kMessageRow, 1);
      game.console.PrintItem("Word found!  Deleting...", LineEnding::kNone);
      StoreWords(game, ReadFileWordsWithout(game, static_cast<std::size_t>(match - words.begin())));
      SaveWordList(game);
      RefreshStatus(game);
      game.console.PrintItem("done!", LineEnding::kLineEnd);
      game.console.Pause(2);
    }
    if (game.state.wordCount == old_count) ShowMessage(game, "Word not found.", 2);
  }
  BlankMessageRows(game, 2);
}

}  // namespace gibbetry
