// SPDX-License-Identifier: GPL-2.0-or-later
// Games quitting at the same moment in one folder, each with its own score, many times over:
// every score is in the table afterwards, in its place. Half of the rounds start without a
// high-score file, so that the default file is written in the race; in some, other games look
// at the table with F1 while the rest quit. Last, the one moment of that race that lost a score,
// made to happen every time.
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <optional>

#include "GameFiles.h"
#include "GameProcess.h"
#include "HeadlessGame.h"
#include "highscores/HighScoreFile.h"
#include "codec/TextCodec.h"

namespace gibbetry::testing_support {
namespace {

constexpr int kRounds = 20;
const std::vector<std::string> kPlayers = {"ANN", "BOB", "CAT", "DAN", "EVE", "FAY"};

// The player at position p (from 0) guesses p + 1 letters of ABCDEFGHIJ, all right, and quits:
// a score of p + 1.
GameOptions Quitter(std::size_t p) {
  return WithKeys(TitleKeys(kPlayers[p]) + std::string("abcdefghij").substr(0, p + 1) + "{Esc}xn");
}

// A player who opens the table again and again and quits with nothing.
GameOptions Looker() {
  std::string keys = TitleKeys("ZED");
  for (int i = 0; i < 8; ++i) keys += "{F1}x";
  return WithKeys(keys + "{Esc}xn");
}

std::vector<std::string> NamesInFile(const std::string& bytes) {
  std::vector<std::string> names;
  std::size_t at = 0;
  for (int line = 0; at < bytes.size(); ++line) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) break;
    if (line % 2 == 0) names.push_back(UnpackText(bytes.substr(at, end - at)));
    at = end + 2;
  }
  return names;
}

struct RaceCase {
  const char* name;
  int lookers;
};

void PrintTo(const RaceCase& race, std::ostream* out) { *out << race.name; }

class ConcurrentQuit : public testing::TestWithParam<RaceCase> {};

TEST_P(ConcurrentQuit, NoScoreIsLost) {
  std::vector<std::string> expected(kPlayers.rbegin(), kPlayers.rend());
  expected.resize(kHighScorePositions, "NOBODY");
  for (int round = 0; round < kRounds; ++round) {
    TestFolder folder;
    WriteWordList(folder, {"ABCDEFGHIJ"});
    if (round % 2 == 1) folder.Write(kHighScoreFileName, DefaultHighScoreFileBytes());
    std::vector<GameOptions> games;
    for (std::size_t p = 0; p < kPlayers.size(); ++p) games.push_back(Quitter(p));
    for (int i = 0; i < GetParam().lookers; ++i) games.push_back(Looker());
    for (const GameOutcome& outcome : RunGameProcessesAtOnce(folder.Path(), games))
      ASSERT_EQ(outcome.exit_status, 0) << "round " << round << ":\n" << outcome.screen << outcome.errors;
    EXPECT_EQ(NamesInFile(folder.Read(kHighScoreFileName)), expected) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Races, ConcurrentQuit,
                         testing::Values(RaceCase{"QuittersOnly", 0}, RaceCase{"WithPlayersLookingAtTheTable", 3}),
                         [](const testing::TestParamInfo<RaceCase>& race) { return std::string(race.param.name); });

// A game that finds no high-score file when F1 is pressed writes the default one. Held just
// before it puts that file in place, while another game quits and saves its score, it must not
// then put the default file over the saved one.
TEST(LookAndQuit, TheDefaultFileOfAGameLookingAtTheTableNeverReplacesASavedScore) {
  if (!TracingAvailable()) GTEST_SKIP() << "system calls cannot be traced here";
  // Long enough for a quit that is not kept waiting; a quit that waits for the lock takes longer.
  constexpr double kQuitSeconds = 1.5;
  TestFolder folder;
  WriteWordList(folder, {"ABCDEFGHIJ"});
  std::optional<BackgroundGame> quitter;
  bool quitter_waited = false;
  RunGameProcessTraced(folder.Path(), Looker(), [&](std::size_t, const SystemCall& call) {
    const bool renames = call.number == SYS_rename || call.number == SYS_renameat || call.number == SYS_renameat2;
    if (renames && !quitter) {
      quitter.emplace(folder.Path(), Quitter(2));
      quitter_waited = !quitter->EndsWithin(kQuitSeconds);
    }
    return false;
  });
  ASSERT_TRUE(quitter.has_value()) << "the looking game wrote no file";
  const GameOutcome quit = quitter->Finish();
  ASSERT_EQ(quit.exit_status, 0) << quit.screen << quit.errors;
  const std::vector<std::string> names = NamesInFile(folder.Read(kHighScoreFileName));
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), kPlayers[2]) << (quitter_waited ? "the quit waited" : "the quit did not wait");
}

}  // namespace
}  // namespace gibbetry::testing_support
