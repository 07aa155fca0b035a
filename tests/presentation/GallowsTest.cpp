// SPDX-License-Identifier: GPL-2.0-or-later
// The game screen through a round: golden pictures of the figure as it grows, and the figure
// drawn again over itself.
#include <gtest/gtest.h>

#include <string>

#include "GameTesting.h"
#include "GoldenPicture.h"
#include "presentation/GameScreen.h"

namespace gibbetry::testing_support {
namespace {

using GallowsTest = GameTest;

struct Moment {
  const char* golden;
  const char* keys;  // after the title
};

// GALLOWS holds none of Z Q X J K V B P Y U.
TEST_F(GallowsTest, GameScreenAsTheFigureGrows) {
  const std::vector<Moment> moments = {
      {"misses-0", ""},
      {"misses-1", "Z"},  // the head with slit eyes, nose and flat mouth
      {"misses-5", "ZQXJK"},
      {"misses-6", "ZQXJKV"},  // round eyes
      // The tenth taunt runs its 3 seconds; the picture is taken during the first verdict.
      {"misses-10", "ZQXJKVBPYU{wait:3.5}{stop}"},
      // Solved after three misses: the smile, during the first bonus announcement.
      {"win-with-misses", "ZQXGALOWS{wait:0.5}{stop}"},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.golden);
    WriteWordList(folder_, {"GALLOWS"});
    const GameRun run = WatchGame(TitleKeys() + moment.keys);
    testing_support::ExpectMatchesGolden(std::string("game/") + moment.golden, run.result);
  }
}

TEST_F(GallowsTest, TenthMissBlacksOutTheBaseUnderTheFeet) {
  WriteWordList(folder_, {"GALLOWS"});
  const GameRun run = WatchGame(TitleKeys() + "ZQXJKVBPYU{wait:3.5}{stop}");
  for (int x = 303; x <= 340; ++x) EXPECT_EQ(run.result.pixels.At(x, 186), 0) << x;
  EXPECT_EQ(run.result.pixels.At(302, 186), 6);
  EXPECT_EQ(run.result.pixels.At(320, 50), 7) << "the rope";
}

// Drawing the figure again with the same counts changes nothing on screen.
TEST_F(GallowsTest, RedrawWithUnchangedCountsChangesNothing) {
  for (int wrong = 0; wrong <= 10; ++wrong) {
    for (const bool solved : {false, true}) {
      SCOPED_TRACE(std::to_string(wrong) + (solved ? " solved" : ""));
      const auto draw = [&](int times) {
        return WatchRoutine("", [&](Game& game) {
          game.round.wordLength = 5;
          game.round.correctCount = solved ? 5 : 2;
          game.round.wrongCount = static_cast<std::int16_t>(wrong);
          game.round.remainingLetters = kAlphabet;
          DrawGameScreen(game);
          for (int i = 0; i < times; ++i) RefreshStatus(game);
        });
      };
      EXPECT_TRUE(draw(1).result.pixels.Pixels() == draw(3).result.pixels.Pixels());
    }
  }
}

}  // namespace
}  // namespace gibbetry::testing_support
