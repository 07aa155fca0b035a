// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/Guesses.h"

#include <string>

#include "game/Score.h"
#include "state/TypedText.h"
#include "platform/Keys.h"
#include "presentation/Colours.h"
#include "presentation/GameScreen.h"
#include "presentation/MessageRows.h"
#include "presentation/Taunts.h"
#include "screens/QuitSequence.h"
#include "wordlist/WordEditing.h"

namespace gibbetry {

namespace {

// Takes one guess from the keyboard and applies it to the round. ReadGuess returns only with a
// letter that has not been picked yet, left in lastKey and letterIndex; EvaluateGuess relies on
// both, so it must run after it. A guess then raises either correctCount, once per matching place,
// or wrongCount by one.
constexpr const char* kRightLetterNote = "MB O3 T255 L8 B";
constexpr const char* kWrongLetterNote = "MB O0 T255 L2 B";
constexpr double kWarning_s = 4;

bool IsLetterIndex(int index) { return index >= 1 && index <= 26; }

// The code of the key's first character minus 64: 1 for A up to 26 for Z.
std::int16_t LetterIndexOf(const std::string& key) {
  // "A" is 65 and gives 1, but "a" is 97 and would give 33, so the key must be upper-cased first.
  // An empty key gives 0, which is no letter.
  return key.empty() ? 0 : static_cast<std::int16_t>(static_cast<unsigned char>(key[0]) - 64);
}

// letterIndex must be 1 to 26 here; ReadGuess checks it with IsLetterIndex before looking.
bool& PickedFlag(RoundState& round) { return round.picked[static_cast<std::size_t>(round.letterIndex - 1)]; }

// Polls the keyboard until a key arrives; every poll lets the hot keys be served.
std::string WaitForKey(ConsoleServices& console) {
  std::string key;
  while (key.empty()) key = console.ReadKeyNow();
  return key;
}

}  // namespace

void ReadGuess(Game& game) {
  RoundState& round = game.round;
  for (;;) {
    // A hot-key handler served while the key is awaited sees no key.
    round.lastKey.clear();
    round.lastKey = UpperCaseLetters(WaitForKey(game.console));
    if (round.lastKey == std::string(1, static_cast<char>(keycode::kEscape))) RunQuitSequence(game);
    if (round.programmerMode) MaintenanceDispatch(game);
    // Taken after the calls above, from what lastKey holds by then. An Escape still there gives 27
    // - 64 = -37 and is passed over.
    round.letterIndex = LetterIndexOf(round.lastKey);
    if (!IsLetterIndex(round.letterIndex)) continue;
    if (!PickedFlag(round)) return;
    ShowAlreadyPicked(game);
  }
}

void EvaluateGuess(Game& game) {
  ConsoleServices& console = game.console;
  RoundState& round = game.round;
  const char letter = round.lastKey[0];
  // Kept to tell a miss from a hit: guessing E in GEESE raises correctCount by 3, and a miss
  // leaves it unchanged.
  const std::int16_t correct_before = round.correctCount;

  for (int i = 1; i <= round.wordLength; ++i) {
    if (round.secretWord[static_cast<std::size_t>(i - 1)] != letter) continue;
    round.revealed[static_cast<std::size_t>(i - 1)] = letter;
    game.devices.PlayMusic(kRightLetterNote);
    // Set again for every match, because RefreshStatus at the end of the last one leaves light
    // grey.
    console.SetColours(colour::kLightGreen, std::nullopt);
    console.MoveCursor(kLetterRow, LetterColumn(i, round.wordLength));
    console.PrintItem(std::string(1, letter), LineEnding::kLineEnd);
    PickedFlag(round) = true;
    AddToScore(game.state, 1);
    ++round.correctCount;
    RefreshStatus(game);
  }

  if (round.correctCount != correct_before) return;
  game.devices.PlayMusic(kWrongLetterNote);
  ++round.wrongCount;
  PickedFlag(round) = true;
  RefreshStatus(game);
  ShowTaunt(game);
}

void ShowAlreadyPicked(Game& game) {
  ConsoleServices& console = game.console;
  // A score of 5 drops to 4, but 1 or 0 stays. wrongCount is untouched, so a repeated letter
  // brings the hanging no closer.
  if (game.state.score > 1) --game.state.score;
  RefreshStatus(game);
  game.devices.PlayMusic(kWrongLetterNote);
  console.SetColours(colour::kLightRed, std::nullopt);
  console.MoveCursor(kMessageRow, 18);
  console.PrintItem("You already picked that letter, try again.", LineEnding::kLineEnd);
  console.MoveCursor(kMessageRow + 1, 17);
  console.PrintItem("(you lose a point for not paying attention!)", LineEnding::kLineEnd);
  console.Pause(kWarning_s);
  BlankMessageRows(game.console, 2);
}

}  // namespace gibbetry
