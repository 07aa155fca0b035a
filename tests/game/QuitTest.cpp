// Esc at the guess prompt leaves the round loop for the quit sequence, from wherever the
// key was pressed; playing again starts a new run from the name prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameTesting.h"

namespace gibbetry::testing {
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
      {"to leave the first page", TitleKeys("{Esc}{Enter}")},
      {"during a taunt", TitleKeys() + "AZ{Esc}"},
      {"in programmer mode", TitleKeys() + "A{F12}{F12}{Esc}"},
  };
  for (const EscCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWordList({"AB"});
    const GameRun run = PlayGame(c.keys + "{wait:1}{Enter}{wait:1}N");
    EXPECT_EQ(run.result.exit_status, 0);
    EXPECT_TRUE(TableShows(run, "BOB")) << "the score was offered to the table";
    EXPECT_TRUE(std::filesystem::exists(folder_ / "GIBBETRY.HI"));
    EXPECT_NE(run.result.text_dump.find("Bye BOB!"), std::string::npos) << run.result.text_dump;
  }
}

TEST_F(QuitTest, PlayingAgainAsksTheNameAgainAndStartsAtZero) {
  WriteWordList({"AB"});
  const GameRun run = PlayGame(TitleKeys() + "A{Esc}{wait:1}{Enter}{wait:1}Y{wait:2}sam{Enter}{Enter}{Enter}");
  EXPECT_EQ(run.result.Row(1), "SAM: 0");
  EXPECT_EQ(run.result.Row(24), AlphabetRow(kAlphabet));
}

}  // namespace
}  // namespace gibbetry::testing
