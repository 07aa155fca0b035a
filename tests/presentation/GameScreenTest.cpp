// SPDX-License-Identifier: GPL-2.0-or-later
// The frame and the status row of the game screen, routine by routine.
#include <gtest/gtest.h>

#include <string>

#include "GameTesting.h"
#include "presentation/GameScreen.h"

namespace gibbetry::testing_support {
namespace {

using GameScreenTest = GameTest;

// A round of a five-letter word, ready to be drawn.
void PrepareRound(Game& game) {
  game.state.playerName = "JOE";
  game.state.wordCount = 1;
  game.round.secretWord = "BREAD";
  game.round.wordLength = 5;
  game.round.revealed = "     ";
  game.round.remainingLetters = kAlphabet;
}

TEST_F(GameScreenTest, FiveLetterCellsAreFramedFrom268To348) {
  const GameRun run = WatchRoutine("", [](Game& game) {
    PrepareRound(game);
    DrawGameScreen(game);
  });
  const ega::Framebuffer& pixels = run.result.pixels;
  for (const int x : {268, 284, 300, 316, 332, 348}) {
    EXPECT_EQ(pixels.At(x, 272), 2) << x;
    EXPECT_EQ(pixels.At(x, 264), 2) << x;
    EXPECT_EQ(pixels.At(x, 280), 2) << x;
  }
  EXPECT_EQ(pixels.At(267, 272), 0);
  EXPECT_EQ(pixels.At(349, 272), 0);
  EXPECT_EQ(pixels.At(276, 272), 0) << "a cell is empty inside";
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(LetterColumn(i, 5), 33 + 2 * i);
}

TEST_F(GameScreenTest, DrawGameScreenEndsAfterThePromptAndClearsTheLastWord) {
  int row = 0;
  int column = 0;
  const GameRun run = WatchRoutine("", [&](Game& game) {
    PrepareRound(game);
    game.console.MoveCursor(20, 30);
    game.console.PrintItem("LEFTOVER LETTERS", LineEnding::kNone);
    game.console.MoveCursor(24, 16);
    game.console.PrintItem(" 65 ", LineEnding::kNone);
    DrawGameScreen(game);
    row = game.console.CursorRow();
    column = game.console.CursorColumn();
  });
  EXPECT_EQ(row, 24);
  EXPECT_EQ(column, 15);
  EXPECT_EQ(run.result.Row(20), "");
  EXPECT_EQ(run.result.Row(24), "Input letter >");
  EXPECT_EQ(GlyphColour(run.result, 24, 1), 9);
  EXPECT_EQ(GlyphColour(run.result, 24, 14), 11);
}

struct StatusCase {
  const char* name;
  std::int16_t first_score;
  std::int16_t second_score;
  bool programmer_mode;
  std::int16_t second_word_count;
  const char* row;
};

// The row is padded, so a shorter row erases a longer one, in programmer mode too: a list that
// another game replaced by a shorter one leaves no digits of the old count.
TEST_F(GameScreenTest, StatusRowAfterAShorterRow) {
  const std::vector<StatusCase> cases = {
      {"score from 100 to 0", 100, 0, false, 1, "JOE: 0"},
      {"word count from 1000 to 5 in programmer mode", 100, 100, true, 5,
       "JOE: 100   Wrong: 0   Correct: 0   Letters: 5   Words: 5"},
      {"score from 100 to 0 in programmer mode", 100, 0, true, 1000,
       "JOE: 0   Wrong: 0   Correct: 0   Letters: 5   Words: 1000"},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRun run = WatchRoutine("", [&](Game& game) {
      PrepareRound(game);
      game.round.programmerMode = c.programmer_mode;
      game.state.wordCount = 1000;
      game.state.score = c.first_score;
      RefreshStatus(game);
      game.state.wordCount = c.second_word_count;
      game.state.score = c.second_score;
      RefreshStatus(game);
    });
    EXPECT_EQ(run.result.Row(1), c.row);
  }
}

// The longest name the title takes, with the largest counters: in programmer mode the counters
// that would pass column 80 are left out instead of running on over the rule below, and the
// next round's shorter row leaves nothing behind.
TEST_F(GameScreenTest, LongNameInProgrammerModeStaysOnTheStatusRow) {
  const std::string name(30, 'N');
  const GameRun run = WatchRoutine("", [&](Game& game) {
    PrepareRound(game);
    game.state.playerName = name;
    game.state.score = 32767;
    game.state.wordCount = 32767;
    game.round.programmerMode = true;
    RefreshStatus(game);
    game.console.Pause(1);  // a picture of the programmer's row
    game.round.programmerMode = false;
    RefreshStatus(game);
  });
  ASSERT_EQ(run.pauses.size(), 1u);
  EXPECT_EQ(run.pauses[0].Row(1), name + ": 32767   Wrong: 0   Correct: 0   Letters: 5");
  EXPECT_EQ(run.pauses[0].Row(2), "");
  EXPECT_EQ(run.result.Row(1), name + ": 32767");
  EXPECT_EQ(run.result.Row(2), "");
}

TEST_F(GameScreenTest, RefreshStatusStrikesOffOnlyALetterAndPutsTheCursorBack) {
  struct Strike {
    std::int16_t letter_index;
    std::string letters_after;
  };
  for (const Strike& strike : std::vector<Strike>{{1, " BCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                  {26, "ABCDEFGHIJKLMNOPQRSTUVWXY "},
                                                  {0, kAlphabet},
                                                  {-64, kAlphabet},  // an extended key
                                                  {27, kAlphabet}}) {
    SCOPED_TRACE(strike.letter_index);
    std::string remaining;
    int row = 0;
    int column = 0;
    const GameRun run = WatchRoutine("", [&](Game& game) {
      PrepareRound(game);
      game.round.letterIndex = strike.letter_index;
      game.console.MoveCursor(21, 1);
      game.console.PrintItem("ABC", LineEnding::kNone);  // a cursor left at row 21, column 4
      RefreshStatus(game);
      remaining = game.round.remainingLetters;
      row = game.console.CursorRow();
      column = game.console.CursorColumn();
    });
    EXPECT_EQ(remaining, strike.letters_after);
    EXPECT_EQ(row, 21);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(GlyphColour(run.result, 24, 27), 14);
  }
}

}  // namespace
}  // namespace gibbetry::testing_support
