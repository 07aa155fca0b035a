// SPDX-License-Identifier: GPL-2.0-or-later
// The table key and the quit while another program keeps the high-score file's lock: the wait
// is bounded and says why it waits; the table then shows all the same, read without the lock,
// and the quit ends on the error screen without touching the file.
#include <gtest/gtest.h>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "highscores/HighScoreFile.h"

namespace gibbetry {
namespace {

using testing_support::TestFolder;
using testing_support::TitleKeys;

const testing_support::Entries kEntries =
    testing_support::EntriesWithScores({"50", "40", "30", "20", "10", "9", "8", "7", "6", "5"});

class HighScoreLockTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteWordList(folder_, {"ABCDEFGHIJ"});
    WriteHighScores(folder_, kEntries);
  }
  HeadlessResult Play(const std::string& keys) {
    return testing_support::PlayGame(folder_.Path(), TitleKeys("ann lee") + keys);
  }

  TestFolder folder_;
  testing_support::HeldLock held_{folder_, kHighScoreFileName};
};

TEST_F(HighScoreLockTest, TheTableKeySaysWhyItWaitsThenShowsTheTableReadWithoutTheLock) {
  const HeadlessResult waiting = Play("{F1}{wait:1}{stop}");
  EXPECT_EQ(waiting.Row(17), "Another game is saving its score: please wait...");

  const HeadlessResult after_the_wait = Play("{F1}");
  EXPECT_EQ(after_the_wait.Row(3).substr(0, 6), " 1 > A");
  EXPECT_EQ(after_the_wait.Row(12).substr(0, 6), "10 > J");
  EXPECT_EQ(after_the_wait.Row(17), "");
  held_.Release();
  const HeadlessResult without_a_wait = Play("{F1}");
  EXPECT_EQ(after_the_wait.text_dump, without_a_wait.text_dump);
  EXPECT_NEAR(after_the_wait.end_time_s - without_a_wait.end_time_s, 5, 0.06) << "seconds of waiting";
}

TEST_F(HighScoreLockTest, TheQuitEndsOnTheErrorScreenAndLeavesTheFile) {
  const HeadlessResult quit = Play("{Esc}");
  EXPECT_EQ(quit.exit_status, 1);
  EXPECT_NE(quit.text_dump.find("ERROR NUMBER: 70"), std::string::npos) << quit.text_dump;
  EXPECT_EQ(folder_.Read(kHighScoreFileName), testing_support::HighScoreFileBytes(kEntries));
}

}  // namespace
}  // namespace gibbetry
