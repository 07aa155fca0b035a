// SPDX-License-Identifier: GPL-2.0-or-later
// Esc in a round: the score goes into the file, the table is shown, and the player plays again
// or leaves. Whole games on a key script.
#include <gtest/gtest.h>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "game/RunGame.h"
#include "highscores/HighScoreFile.h"
#include "wordlist/WordListFile.h"

namespace gibbetry {
namespace {

using testing_support::DefaultHighScoreFileBytes;
using testing_support::Entries;
using testing_support::EntriesWithScores;
using testing_support::HighScoreFileBytes;
using testing_support::PlayGame;
using testing_support::TestFolder;
using testing_support::TitleKeys;

// A word of ten different letters: solving it without a wrong letter scores 10 and a double
// bonus of 26, and each letter of the next round (the same word) one more.
constexpr const char* kWord = "ABCDEFGHIJ";
constexpr const char* kSolveWord = "ABCDEFGHIJ";

class QuitSequenceTest : public testing::Test {
 protected:
  void SetUp() override { WriteWordList(folder_, {kWord}); }
  HeadlessResult Play(const std::string& keys) { return PlayGame(folder_.Path(), TitleKeys("ann lee") + keys); }
  TestFolder folder_;
};

Entries DefaultsWith(const HighScoreEntry& first) {
  Entries entries(kHighScorePositions, HighScoreEntry{"NOBODY", "0"});
  entries.insert(entries.begin(), first);
  entries.pop_back();
  return entries;
}

TEST_F(QuitSequenceTest, WithoutAFileTheDefaultTableTakesTheScoreAndTheQuestionWaitsForYOrN) {
  // Other keys at the question, Esc and Enter among them, are read and ignored.
  const HeadlessResult asked = Play(
      "ABC{Esc}x"
      "q{Esc}{Enter}{stop}");
  EXPECT_EQ(asked.Row(3), " 1 > ANN LEE                           3");
  EXPECT_EQ(asked.Row(4), " 2 > NOBODY                            0");
  EXPECT_EQ(asked.Row(14), "                                <PRESS ANY KEY>");
  EXPECT_EQ(asked.Row(15), "");
  EXPECT_EQ(asked.Row(16), "Press [Y] to play again, [N] to quit...");
  EXPECT_EQ(folder_.Read(kHighScoreFileName), HighScoreFileBytes(DefaultsWith({"ANN LEE", "3"})));
}

TEST_F(QuitSequenceTest, NoSaysChickenThenGoodbyeToTheFirstNameOnTheTextScreen) {
  const HeadlessResult chicken = Play("ABC{Esc}xn{stop}");
  EXPECT_EQ(chicken.Row(16), "Press [Y] to play again, [N] to quit... chicken!");

  const HeadlessResult farewell = Play("ABC{Esc}xn");
  EXPECT_EQ(farewell.exit_status, 0);
  EXPECT_EQ(farewell.text_dump.substr(0, farewell.text_dump.find_last_not_of('\n') + 1), "\nBye ANN!");
}

TEST_F(QuitSequenceTest, TheScoreGoesWhereTheInsertionRuleSays) {
  const Entries fifty_forty = EntriesWithScores({"50", "40", "40", "30", "20", "10", "9", "8", "7", "6"});
  const struct {
    const char* title;
    std::string guesses;
    Entries after;
  } cases[] = {
      {"40 below the two equal 40s",
       std::string(kSolveWord) + "ABCD",
       {{"A", "50"},
        {"B", "40"},
        {"C", "40"},
        {"ANN LEE", "40"},
        {"D", "30"},
        {"E", "20"},
        {"F", "10"},
        {"G", "9"},
        {"H", "8"},
        {"I", "7"}}},
      {"45 second",
       std::string(kSolveWord) + "ABCDEFGHI",
       {{"A", "50"},
        {"ANN LEE", "45"},
        {"B", "40"},
        {"C", "40"},
        {"D", "30"},
        {"E", "20"},
        {"F", "10"},
        {"G", "9"},
        {"H", "8"},
        {"I", "7"}}},
      {"below all: unchanged", "ABCDE", fifty_forty},
  };
  for (const auto& c : cases) {
    WriteHighScores(folder_, fifty_forty);
    Play(c.guesses + "{Esc}xn");
    EXPECT_EQ(folder_.Read(kHighScoreFileName), HighScoreFileBytes(c.after)) << c.title;
  }
}

TEST_F(QuitSequenceTest, LongFileIsShownAndSavedAsItsFirstTwentyLines) {
  Entries twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back({"P" + std::to_string(i), std::to_string(100 - i)});
  WriteHighScores(folder_, twelve);
  const HeadlessResult shown = Play("{F1}{stop}");
  EXPECT_EQ(shown.Row(12), "10 > P10                               90");
  EXPECT_EQ(shown.Row(13), "");

  Play("A{Esc}xn");
  EXPECT_EQ(folder_.Read(kHighScoreFileName), HighScoreFileBytes(Entries(twelve.begin(), twelve.begin() + 10)));
}

TEST_F(QuitSequenceTest, PlayAgainStartsAfreshAndReadsTheWordListAgain) {
  int starts = 0;
  HeadlessOptions options;
  // The second run asks for the name again (BOB), starts at 0 and plays the new word list.
  options.keys = TitleKeys("ann lee") + "ABC{Esc}xy" + TitleKeys() + "X";
  const HeadlessResult result =
      RunHeadless(folder_.Path(), options, [&](ConsoleServices& console, DeviceServices& devices) {
        if (++starts == 2) WriteWordList(folder_, {"XYZ"});
        RunGame(console, devices);
      });
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(result.Row(1), "BOB: 1");
  EXPECT_EQ(result.Row(20), std::string(36, ' ') + "X");
}

TEST_F(QuitSequenceTest, GoodChoiceFollowsTheQuestion) {
  const HeadlessResult result = Play("A{Esc}xy{stop}");
  EXPECT_EQ(result.Row(16), "Press [Y] to play again, [N] to quit... good choice!");
}

}  // namespace
}  // namespace gibbetry
