// SPDX-License-Identifier: GPL-2.0-or-later
// Esc at the guess prompt leaves the round loop for the quit sequence, from wherever the
// key was pressed; playing again starts a new run from the name prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameTesting.h"

namespace gibbetry::testing_support {
namespace {

using QuitTest = GameTest;

bool TableShows(const GameRun& run, const std::string& text) {
  for (const PauseShot& shot : run.PausesOf(0))
    if (shot.Row(1).find("Name") != std::string::npos)
      for (const std::string& row : shot.rows)
        if (row.find(text) != std::string::npos) return true;
  return false;
}

struct EscCase {
  const char* name;
  std::string keys;  // up to and including the Esc
};

TEST_F(QuitTest, EscReachesTheQuitSequence) {
  const std::vector<EscCase> cases = {
      {"at the guess prompt", TitleKeys() + "A{Esc}"},
      {"to leave the first page", TitleKeys("bob", "{Esc}{Enter}")},
      {"during a taunt", TitleKeys() + "AZ{Esc}"},
      {"in programmer mode", TitleKeys() + "A{F12}{F12}{Esc}"},
  };
  for (const EscCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWordList(folder_, {"AB"});
    const GameRun run = WatchGame(c.keys + "{wait:1}{Enter}{wait:1}N");
    EXPECT_EQ(run.result.exit_status, 0);
    EXPECT_TRUE(TableShows(run, "BOB")) << "the score was offered to the table";
    EXPECT_TRUE(std::filesystem::exists(folder_ / "GIBBETRY.HI"));
    EXPECT_NE(run.result.text_dump.find("Bye BOB!"), std::string::npos) << run.result.text_dump;
  }
}

struct EndOfRoundEscCase {
  const char* name;
  const char* word;
  std::string keys;    // after the title, up to and including the Esc
  const char* leader;  // the first row of the table: name and score
  const char* leader_score;
};

// Esc pressed while a round's end is announced cuts one pause short; the announcements still
// come four times, and the quit starts at the next round's first key read, with the score as
// the round left it: the bonus added, or nothing left after a hanging.
TEST_F(QuitTest, EscDuringTheEndOfARoundQuitsWithTheScoreTheRoundLeft) {
  const std::vector<EndOfRoundEscCase> cases = {
      {"during the bonus", "AB", "AB{wait:0.5}{Esc}", "BOB", "12"},
      // One right letter, then ten wrong ones; the tenth taunt runs its 3 seconds. The point
      // of the right letter is gone, and a score of 0 does not enter the table.
      {"during the hanging", "ABCDEFGHIJK", "AZYXWVUTSRQ{wait:3.5}{Esc}", "NOBODY", "0"},
  };
  for (const EndOfRoundEscCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWordList(folder_, {c.word});
    std::filesystem::remove(folder_ / "GIBBETRY.HI");
    const GameRun run = WatchGame(TitleKeys() + c.keys + "{wait:9}{stop}");
    EXPECT_EQ(run.PausesOf(1).size(), 8u) << "four announcements, each shown and blanked";
    const std::vector<PauseShot> waits = run.PausesOf(0);
    ASSERT_FALSE(waits.empty());
    const PauseShot& table = waits.back();
    ASSERT_NE(table.Row(1).find("Name"), std::string::npos) << "the quit's table is showing";
    std::string first_row = At(40, c.leader_score);
    first_row.replace(0, 5 + std::string(c.leader).size(), std::string(" 1 > ") + c.leader);
    EXPECT_EQ(table.Row(3), first_row);
  }
}

TEST_F(QuitTest, PlayingAgainAsksTheNameAgainAndStartsAtZero) {
  WriteWordList(folder_, {"AB"});
  const GameRun run = WatchGame(TitleKeys() + "A{Esc}{wait:1}{Enter}{wait:1}Y{wait:2}" + TitleKeys("sam"));
  EXPECT_EQ(run.result.Row(1), "SAM: 0");
  EXPECT_EQ(run.result.Row(24), AlphabetRow(kAlphabet));
}

}  // namespace
}  // namespace gibbetry::testing_support
