// SPDX-License-Identifier: GPL-2.0-or-later
// F12 pressed twice in a round: the word in brown, the score gone, the counters shown.
#include <gtest/gtest.h>

#include "GameTesting.h"

namespace gibbetry::testing_support {
namespace {

using CheatKeyTest = GameTest;

TEST_F(CheatKeyTest, SecondPressRevealsTheWordInBrownCostsTheScoreAndShowsTheCounters) {
  WriteWordList(folder_, {"DRESS"});
  const GameRun run = WatchGame(TitleKeys() + "E{F12}{F12}S");
  EXPECT_EQ(run.result.Row(20), At(35, "D R E S S"));
  // Every letter is printed in brown, the one already guessed too; the letters guessed after
  // the reveal are printed over it in light green.
  for (const auto& [column, colour] : std::vector<std::pair<int, int>>{{35, 6}, {37, 6}, {39, 6}, {41, 10}, {43, 10}})
    EXPECT_EQ(GlyphColour(run.result, 20, column), colour) << "column " << column;
  // E's point is gone with the reveal; S then earns two.
  EXPECT_EQ(run.result.Row(1), "BOB: 2   Wrong: 0   Correct: 3   Letters: 5   Words: 1");
  EXPECT_EQ(GlyphColour(run.result, 1, 1), 15);
  EXPECT_EQ(GlyphColour(run.result, 1, 10), 7);
}

TEST_F(CheatKeyTest, PressesAreCountedPerRound) {
  WriteWordList(folder_, {"AB"});
  // One press in the first round, one in the second: nothing is revealed, the score stays.
  const GameRun run = WatchGame(TitleKeys() + "{F12}AB{wait:10}{F12}");
  EXPECT_EQ(run.result.Row(1), "BOB: 12");
  EXPECT_EQ(run.result.Row(20), "");
}

TEST_F(CheatKeyTest, ProgrammerModeEndsWithTheRoundAndAWinStillEarnsItsBonus) {
  WriteWordList(folder_, {"AB"});
  const GameRun run = WatchGame(TitleKeys() + "A{F12}{F12}B");
  EXPECT_EQ(run.PausesOf(1).front().Row(1), "BOB: 11   Wrong: 0   Correct: 2   Letters: 2   Words: 1");
  EXPECT_EQ(run.result.Row(1), "BOB: 11") << "the counters are erased in the next round";
}

// With as many words as the default list, a name of 24 letters makes the counters end exactly
// in column 80 (with the trailing space of 10121): they are shown whole, nothing wraps onto the
// rule below, and the next round's row leaves nothing behind. One letter more and the last
// counter, which would pass column 80, is left out.
TEST_F(CheatKeyTest, ACounterIsLeftOutOnlyWhenItWouldPassColumn80) {
  WriteWordList(folder_, WordList(10121, "AB"));
  struct Case {
    std::size_t name_length;
    std::string counters;
  };
  for (const Case& c : {Case{24, "   Wrong: 1   Correct: 0   Letters: 2   Words: 10121"},
                        Case{25, "   Wrong: 1   Correct: 0   Letters: 2"}}) {
    SCOPED_TRACE(c.name_length);
    const std::string name(c.name_length, 'N');
    // The reveal, then a wrong letter whose taunt pauses with the counters shown; then the win.
    const GameRun run = WatchGame(TitleKeys(name) + "{F12}{F12}ZAB");
    const std::vector<PauseShot> taunts = run.PausesOf(3);
    ASSERT_FALSE(taunts.empty());
    EXPECT_EQ(taunts.front().Row(1), name + ": 0" + c.counters);
    EXPECT_EQ(taunts.front().Row(2), "");
    EXPECT_EQ(run.result.Row(1), name + ": 6");
    EXPECT_EQ(run.result.Row(2), "");
  }
}

TEST_F(CheatKeyTest, RevealDuringTheBonusLeavesItsFourAnnouncements) {
  WriteWordList(folder_, {"AB"});
  // Both presses cut a pause short; the sequence still shows all its repetitions.
  const GameRun run = WatchGame(TitleKeys() + "AB{wait:0.5}{F12}{F12}");
  const std::vector<PauseShot> shots = run.PausesOf(1);
  ASSERT_EQ(shots.size(), 8u);
  for (std::size_t i = 0; i < shots.size(); i += 2) EXPECT_EQ(shots[i].Row(16), At(28, "!! DOUBLE BONUS = 10 !!"));
  EXPECT_EQ(run.result.Row(1), "BOB: 0") << "the reveal took the score, bonus and all";
}

}  // namespace
}  // namespace gibbetry::testing_support
