// SPDX-License-Identifier: GPL-2.0-or-later
// The twenty taunts: their texts, centred on row 16 in light red for 3 seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTesting.h"
#include "presentation/Taunts.h"

namespace gibbetry::testing_support {
namespace {

using TauntTest = GameTest;

// Picks each of the twenty taunts in turn by feeding ShowTaunt a chosen random fraction, then
// checks the picture taken during its pause and the screen left afterwards. LoadTaunts has to run
// first in each game, as it supplies the texts.
struct Taunt {
  const char* text;
  int column;
};

TEST_F(TauntTest, EachTauntIsCentredOnRow16ForThreeSecondsThenBlanked) {
  // Columns are 40 less half the length, rounded down: 18 characters start at 31 and 17 at 32.
  const std::vector<Taunt> taunts = {
      {"Too bad, so sad...", 31},
      {"Wrong!", 37},
      {"I don't think so!", 32},
      {"Try try again!", 33},
      {"Yeah right!", 35},
      {"NOT!", 38},
      {"Keep guessing!", 33},
      {"Think harder!", 34},
      {"I hope you were joking!", 29},
      {"Is that the BEST you can do?!", 26},
      {"I'm waiting...", 33},
      {"Is this going to take all day?!", 25},
      {"*YAWN*", 37},
      {"Have we run out of letters yet?", 25},
      {"Try opening your eyes before selecting a letter this time.", 11},
      {"Nice weather we're having eh?", 26},
      {"Getting frustrated?", 31},
      {"Wakey wakey!", 34},
      {"Use your head!", 33},
      {"Keep retyping it!", 32},
  };
  for (std::size_t k = 1; k <= taunts.size(); ++k) {
    SCOPED_TRACE(k);
    const Taunt& taunt = taunts[k - 1];
    // A random fraction in the middle of entry k's share picks entry k.
    const double fraction = (static_cast<double>(k) - 0.5) / static_cast<double>(taunts.size());
    // With twenty entries the fractions run from 0.025 to 0.975, well away from the borders
    // between shares, where rounding could pick a neighbour.
    const GameRun run = WatchRoutine(
        "",
        [](Game& game) {
          LoadTaunts(game);
          ShowTaunt(game);
        },
        fraction);
    // Stops the test if there was no pause, since its picture is read next.
    ASSERT_EQ(run.pauses.size(), 1u);
    EXPECT_EQ(run.pauses[0].seconds, 3);
    EXPECT_EQ(run.pauses[0].Row(16), At(taunt.column, taunt.text));
    EXPECT_EQ(run.pauses[0].Cell(16, taunt.column).foreground, 12);
    EXPECT_EQ(run.result.Row(16), "");
    // The routine may spend no time beyond the one pause.
    EXPECT_NEAR(run.result.end_time_s, 3, 1e-9);
  }
}

}  // namespace
}  // namespace gibbetry::testing_support
