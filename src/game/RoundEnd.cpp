// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/RoundEnd.h"

#include "game/Score.h"
#include "presentation/Colours.h"
#include "presentation/GallowsFigure.h"
#include "presentation/GameScreen.h"
#include "presentation/MessageRows.h"

namespace gibbetry {

namespace {

constexpr const char* kVictoryTune = "MB T200 O3 L8 C D E L4 G L8 E L2 G";
// It sets no tempo: it plays at the tempo the wrong-letter note before it has set.
constexpr const char* kLament = "MB O3 L3 G E L8 A L3 G E";
// With one second shown and one blank, four repetitions take about 8 seconds, less when a key
// press ends a Pause early.
constexpr int kRepetitions = 4;
constexpr double kShown_s = 1;
constexpr double kBlank_s = 1;

// The verdict is framed by the characters 149 and 162 of code page 437 (ò and ó).
constexpr const char* kVerdict = "\x95\xa2 YOU WERE HUNG OUT TO DRY!! \x95\xa2";
// The 28 spaces equal the length of the verdict between its ornaments, so each \/ hangs under one;
// the two strings must change together.
constexpr const char* kVerdictDrips = "\\/                            \\/";

void PrintAt(ConsoleServices& console, int row, int column, std::string_view text) {
  console.MoveCursor(row, column);
  console.PrintItem(text, LineEnding::kLineEnd);
}

// The wrong count is tested before the bonus, since only a faultless round was doubled. A number
// prints with a space on both sides, so a bonus of 16 reads "!! DOUBLE BONUS = 16 !!".
void AnnounceBonus(Game& game, std::int16_t bonus) {
  ConsoleServices& console = game.console;
  if (game.round.wrongCount == 0) {
    console.MoveCursor(kMessageRow, 28);
    console.PrintItem("!! DOUBLE BONUS =", LineEnding::kNone);
    console.PrintItem(bonus, LineEnding::kNone);
    console.PrintItem("!!", LineEnding::kLineEnd);
  } else if (bonus > 0) {
    console.MoveCursor(kMessageRow, 33);
    console.PrintItem("! BONUS =", LineEnding::kNone);
    console.PrintItem(bonus, LineEnding::kNone);
    console.PrintItem("!", LineEnding::kLineEnd);
  } else {
    PrintAt(console, kMessageRow, 24, "* SORRY, NO BONUS THIS ROUND *");
  }
}

void WinRound(Game& game) {
  ConsoleServices& console = game.console;
  game.devices.PlayMusic(kVictoryTune);
  const std::int16_t bonus = RoundBonus(game.round.wordLength, game.round.wrongCount);
  // AddToScore takes no negative points: a 3-letter word solved after 9 wrong letters gives 3 - 9
  // + 3 = -3 and leaves the score as it is.
  if (bonus > 0) AddToScore(game.state, bonus);
  RefreshStatus(game);
  // Set after the status refresh, which leaves light grey behind.
  console.SetColours(colour::kLightGreen, std::nullopt);
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    AnnounceBonus(game, bonus);
    console.Pause(kShown_s);
    BlankMessageRows(game.console, 1);
    console.Pause(kBlank_s);
  }
  game.round.roundOver = true;
}

void HangPlayer(Game& game) {
  ConsoleServices& console = game.console;
  RefreshStatus(game);
  game.devices.PlayMusic(kLament);
  // In the light grey that the status refresh leaves.
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    PrintAt(console, kMessageRow, 24, kVerdict);
    PrintAt(console, kMessageRow + 1, 24, kVerdictDrips);
    console.Pause(kShown_s);
    BlankMessageRows(game.console, 2);
    console.Pause(kBlank_s);
  }
  // Cleared only after the last repetition, with no refresh here; StartRound refreshes the status
  // for the next round.
  game.state.score = 0;
  game.round.roundOver = true;
}

}  // namespace

// A 6-letter word gives (3 + 6) * 2 = 18 with no wrong letter, 7 after two and 0 after nine.
std::int16_t RoundBonus(int word_length, int wrong_count) {
  const int base = 3 - wrong_count + word_length;
  return static_cast<std::int16_t>(wrong_count == 0 ? base * 2 : base);
}

// Both tests are for equality, so this must run after each single change of a count, or a limit
// could be stepped over.
void CheckRoundEnd(Game& game) {
  if (game.round.correctCount == game.round.wordLength) WinRound(game);
  if (game.round.wrongCount == kGallowsPieces) HangPlayer(game);
}

}  // namespace gibbetry
