// SPDX-License-Identifier: GPL-2.0-or-later
// The table on the screen, as ShowHighScoreTable draws it.
#include <gtest/gtest.h>

#include <set>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "highscores/HighScoreDisplay.h"

namespace gibbetry {
namespace {

using testing_support::Entries;
using testing_support::RunRoutine;
using testing_support::TableOf;
using testing_support::TestFolder;

// Polls until a key arrives, so the script must hold one more key than the routine before it
// consumes.
std::string NextKey(ConsoleServices& console) {
  std::string key;
  while (key.empty()) key = console.ReadKeyNow();
  return key;
}

// Repeats a string, not a char, because a symbol such as the infinity sign takes several bytes in
// UTF-8.
std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// The colours that the pixels of one text cell use.
std::set<int> CellColours(const HeadlessResult& result, int row, int column) {
  std::set<int> colours;
  // Cells are 8 pixels wide and 14 high and count from 1, pixels from 0: row 14, column 33 covers
  // y 182 to 195 and x 256 to 263.
  for (int y = (row - 1) * 14; y < row * 14; ++y)
    for (int x = (column - 1) * 8; x < column * 8; ++x) colours.insert(result.pixels.At(x, y));
  return colours;
}

TEST(ShowHighScoreTable, DrawsTheTableInYellowAndTakesOneKey) {
  TestFolder folder;
  std::string key_after;
  const HeadlessResult result = RunRoutine(folder.Path(), "ab", [&](Game& game) {
    game.console.SetScreen(ScreenMode::kGraphics);
    // The third and fourth entries each lack one half, to show that a blank name still leaves the
    // score in its column and a blank score leaves the name alone.
    game.highScores = TableOf({{"ANN LEE", "40"}, {"BOB", "7"}, {"", "3"}, {"NO SCORE", ""}});
    // Index 9 is the tenth place, whose two-digit number must still line up with the others.
    game.highScores.entries[9] = {"TENTH", "1"};
    ShowHighScoreTable(game);
    key_after = NextKey(game.console);
  });
  EXPECT_EQ(result.Row(1), " #   Name                              Score");
  EXPECT_EQ(result.Row(2), Repeat("\u221E", 80));
  EXPECT_EQ(result.Row(3), " 1 > ANN LEE                           40");
  EXPECT_EQ(result.Row(4), " 2 > BOB                               7");
  EXPECT_EQ(result.Row(5), " 3 >                                   3");
  EXPECT_EQ(result.Row(6), " 4 > NO SCORE");
  EXPECT_EQ(result.Row(7), " 5 >");
  EXPECT_EQ(result.Row(12), "10 > TENTH                             1");
  EXPECT_EQ(result.Row(13), "");
  EXPECT_EQ(result.Row(14), "                                <PRESS ANY KEY>");
  // The key that closed the table is gone; the next one reaches the game.
  EXPECT_EQ(key_after, "b");
  // Exactly two colours: 0 for the background and 14, yellow, for the character. A cell left blank
  // would fail too, having only one.
  EXPECT_EQ(CellColours(result, 1, 2), (std::set<int>{0, 14}));
  EXPECT_EQ(CellColours(result, 14, 33), (std::set<int>{0, 14}));
}

TEST(ShowHighScoreTable, NameReachingTheScoreColumnPushesTheRowsBelowDown) {
  TestFolder folder;
  int row_after = 0;
  // The place number and arrow take columns 1 to 5, so 35 letters fill columns 6 to 40. The score
  // belongs in column 40, which is then taken, and so it appears in that column one row lower.
  const std::string long_name(35, 'L');
  const HeadlessResult result = RunRoutine(folder.Path(), "a", [&](Game& game) {
    game.console.SetScreen(ScreenMode::kGraphics);
    game.highScores = TableOf({{"FIRST", "9"}, {long_name, "8"}, {"THIRD", "7"}});
    ShowHighScoreTable(game);
    row_after = game.console.CursorRow();
  });
  EXPECT_EQ(result.Row(4), " 2 > " + long_name);
  EXPECT_EQ(result.Row(5), std::string(39, ' ') + "8");
  EXPECT_EQ(result.Row(6), " 3 > THIRD                             7");
  // One row lower than in a table without a wrapped score, where the prompt stands on row 14.
  EXPECT_EQ(result.Row(15), "                                <PRESS ANY KEY>");
  // The cursor is left on the row below the prompt, so it has moved down along with the table.
  EXPECT_EQ(row_after, 16);
}

}  // namespace
}  // namespace gibbetry
