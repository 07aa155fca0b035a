// SPDX-License-Identifier: GPL-2.0-or-later
// The opening screen: the name prompt, its refusals, the greeting and the two pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTesting.h"
#include "screens/TitleScreen.h"
#include "codec/StorableText.h"

namespace gibbetry::testing_support {
namespace {

struct Names {
  std::string name;
  std::string first_name;
};

class TitleRun : public GameTest {
 protected:
  // Runs the title alone; the page keys "xy" follow the given keys.
  GameRun Title(const std::string& keys, Names& names) {
    return WatchRoutine(keys, [&](Game& game) {
      ShowTitleAndInstructions(game);
      names = {game.state.playerName, game.state.playerFirstName};
    });
  }
};

struct NameCase {
  const char* typed;
  const char* name;
  const char* first_name;
};

TEST_F(TitleRun, NameIsUpperCasedAndTrimmedAndItsFirstWordGreets) {
  const std::vector<NameCase> cases = {
      {"  ann lee  ", "ANN LEE", "ANN"}, {"bob", "BOB", "BOB"}, {"mary-jane o'hara", "MARY-JANE O'HARA", "MARY-JANE"},
      {"r2d2 #1", "R2D2 #1", "R2D2"},  // only a-z change
      {"\"  jo  \"", "JO", "JO"},      // taken from inside the quotes, then trimmed
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.typed);
    Names names;
    const GameRun run = Title(std::string(c.typed) + "{Enter}xy", names);
    EXPECT_EQ(names.name, c.name);
    EXPECT_EQ(names.first_name, c.first_name);
    ASSERT_FALSE(run.pauses.empty());
    EXPECT_EQ(run.pauses[0].Row(1), std::string("Welcome to Gibbetry ") + c.first_name + "!");
  }
}

TEST_F(TitleRun, BlankNamesAreAskedForAgainTwoRowsLower) {
  Names names;
  const GameRun run = Title("{Enter}   {Enter}{stop}", names);
  const std::vector<std::string> expected_rows = {"", "What is your name?", "", "What is your name?",
                                                  "", "What is your name?"};
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(run.result.Row(row), expected_rows[row - 1]) << row;
}

struct RefusedName {
  std::string typed;
  std::string reason;
};

// Names the high-score file could not hold exactly, and names too long for the status row
// and the table, are refused with a word of why; the next answer is asked for below it.
TEST_F(TitleRun, NamesThatCannotBeKeptAreRefusedWithTheReason) {
  const std::vector<RefusedName> cases = {
      {std::string(31, 'x'), "it is longer than 30 characters"},
      {"bob-", WhyNotStorable("BOB-")},
      {"al:x", WhyNotStorable("AL:X")},
  };
  for (const RefusedName& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_FALSE(c.reason.empty());
    Names names;
    const GameRun run = Title(c.typed + "{Enter}sam{Enter}xy", names);
    EXPECT_EQ(names.name, "SAM");
    ASSERT_FALSE(run.pauses.empty());
    EXPECT_EQ(run.pauses[0].Row(1), "Welcome to Gibbetry SAM!");
  }
  for (const RefusedName& c : cases) {
    SCOPED_TRACE(c.typed);
    Names names;
    const GameRun run = Title(c.typed + "{Enter}{stop}", names);
    EXPECT_EQ(run.result.Row(3), "Please choose another name: " + c.reason + ".");
    EXPECT_EQ(run.result.Row(5), "What is your name?");
  }
}

TEST_F(TitleRun, ThirtyCharactersAreEnough) {
  Names names;
  Title(std::string(30, 'x') + "{Enter}xy", names);
  EXPECT_EQ(names.name, std::string(30, 'X'));
}

TEST_F(TitleRun, TwoPagesEachWaitForAKeyAndLeaveItQueued) {
  Names names;
  std::vector<std::string> queued;
  const GameRun run = WatchRoutine("bob{Enter}xy", [&](Game& game) {
    ShowTitleAndInstructions(game);
    for (std::string key; queued.size() < 2;)
      if (!(key = game.console.ReadKeyNow()).empty()) queued.push_back(key);
  });
  EXPECT_EQ(queued, (std::vector<std::string>{"x", "y"}));
  ASSERT_EQ(run.pauses.size(), 2u);
  EXPECT_EQ(run.pauses[0].seconds, 0);
  EXPECT_EQ(run.pauses[1].seconds, 0);

  const PauseShot& first = run.pauses[0];
  EXPECT_EQ(first.Row(3), "    The object of this game is to guess a randomly selected word");
  EXPECT_EQ(first.Row(11), "the letters wrong and how large the word is, the smaller the word, the");
  EXPECT_EQ(first.Row(14), "bonus for that word!");
  EXPECT_EQ(first.Row(16), "<Press any key to continue>");
  EXPECT_EQ(first.Cell(1, 1).foreground, 14);

  // The second page scrolls the first away; its last line ends on row 24 and so rises to 23.
  const PauseShot& second = run.pauses[1];
  EXPECT_EQ(second.Row(23), "<Press any key to play the game>");
  EXPECT_EQ(second.Row(19), "     Enjoy the game;");
  EXPECT_EQ(second.Row(20), "     Programmed by the Gibbetry developers.");
  EXPECT_EQ(second.Row(21), "     Game idea: the classic pencil-and-paper hangman.");
  EXPECT_EQ(second.Row(14), "that is, for yourself. >8}");
  EXPECT_EQ(run.result.palette.Rgb(0), 0x000000u) << "the blue background is gone on return";
}

}  // namespace
}  // namespace gibbetry::testing_support
