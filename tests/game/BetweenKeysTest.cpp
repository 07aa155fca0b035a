// SPDX-License-Identifier: GPL-2.0-or-later
// Between two scripted keys the game goes on as it does for a player: a key read that finds
// nothing waits only a moment, so what follows a hot key's table or a pause happens before the
// next key, not when it comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTesting.h"

namespace gibbetry::testing_support {
namespace {

using BetweenKeysTest = GameTest;

constexpr const char* kQuestion = "Press [Y] to play again, [N] to quit...";

struct BetweenKeysCase {
  const char* name;
  std::string keys;
  bool table_shown;     // the run ends on the high-score table, not on the game screen
  bool question_shown;  // the play-again question is on the screen
};

TEST_F(BetweenKeysTest, TheRunEndsOnTheScreenAPlayerWouldSee) {
  const std::vector<BetweenKeysCase> cases = {
      // F1 ends the wait of the quit's table; its own table is closed by z, the game screen
      // comes back, and the quit goes on to ask its question over it.
      {"F1 during the quit's table", "bob{Enter}xy{wait:7}{Esc}{wait:1}{F1}{wait:1}z{wait:1}{stop}", false, true},
      // The second F1 ends the first table's wait and is served once that table is closed:
      // its table waits for x, which closes it.
      {"F1 during F1's table", "ann{Enter}{wait:1} {wait:1} {wait:1}{F1}{wait:2}{F1}{wait:5}x{wait:2}{stop}", false,
       false},
      // F12 ends the table's wait; its handler runs and the game screen comes back at once.
      {"F12 during F1's table", "ann{Enter}{wait:1} {wait:1} {wait:1}{F1}{wait:1}{F12}{wait:3}{stop}", false, false},
      // The script is used up during a hanging: its announcements, pauses and tunes still run,
      // and the run ends at the next round's key read.
      {"a hanging after the last key", TitleKeys() + "CDEFGHIJKL", false, false},
      {"the table still waiting", "ann{Enter}{wait:1} {wait:1} {wait:1}{F1}{wait:3}{stop}", true, false},
  };
  for (const BetweenKeysCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWordList(folder_, {"AB"});
    const GameRun run = WatchGame(c.keys);
    EXPECT_EQ(run.result.exit_status, 0);
    const std::string& dump = run.result.text_dump;
    EXPECT_EQ(run.result.Row(1).find("Name") != std::string::npos, c.table_shown) << dump;
    EXPECT_EQ(run.result.Row(24).rfind("Input letter >", 0) == 0, !c.table_shown) << dump;
    EXPECT_EQ(dump.find(kQuestion) != std::string::npos, c.question_shown) << dump;
  }
}

}  // namespace
}  // namespace gibbetry::testing_support
