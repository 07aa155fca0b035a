// SPDX-License-Identifier: GPL-2.0-or-later
// F1 in a running game: the table at any moment, then the game screen exactly as it was, and
// the interrupted activity going on where it stopped.
#include <gtest/gtest.h>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "highscores/HighScoreDisplay.h"
#include "highscores/HighScoreFile.h"

namespace gibbetry {
namespace {

using testing_support::PlayGame;
using testing_support::RunRoutine;
using testing_support::TestFolder;
using testing_support::TitleKeys;

class HighScoreKeyTest : public testing::Test {
 protected:
  void SetUp() override { WriteWordList(folder_, {"ABCDEFGHIJ"}); }
  HeadlessResult Play(const std::string& keys) { return PlayGame(folder_.Path(), TitleKeys("ann lee") + keys); }

  // The same game with and without the high-score key (and the key that closes its table)
  // ends on the same screen.
  void ExpectSameScreen(const std::string& without, const std::string& with) {
    const HeadlessResult plain = Play(without);
    const HeadlessResult interrupted = Play(with);
    EXPECT_EQ(interrupted.text_dump, plain.text_dump);
    EXPECT_TRUE(interrupted.pixels.Pixels() == plain.pixels.Pixels()) << "the pictures differ";
  }

  TestFolder folder_;
};

TEST_F(HighScoreKeyTest, ShowsTheTableAtOnce) {
  const HeadlessResult shown = Play("AK{F1}{stop}");
  EXPECT_EQ(shown.Row(1), " #   Name                              Score");
  EXPECT_EQ(shown.Row(3).substr(0, 11), " 1 > NOBODY");
}

TEST_F(HighScoreKeyTest, PutsTheGameScreenBackWithTheLettersFoundSoFar) {
  ExpectSameScreen("AC{wait:5}", "AC{wait:5}{F1}x");
  ExpectSameScreen("", "{F1}x");
}

TEST_F(HighScoreKeyTest, AfterTheCheatKeyOnlyTheLettersFoundComeBack) {
  const HeadlessResult result = Play("A{F12}{F12}{F1}x");
  EXPECT_EQ(result.Row(20), std::string(29, ' ') + "A");
}

TEST_F(HighScoreKeyTest, BeforeAnyWordTheFrameAndStatusComeBackWithoutLetters) {
  folder_.Write(kHighScoreFileName, testing_support::DefaultHighScoreFileBytes());
  const HeadlessResult result = RunRoutine(folder_.Path(), "x", [](Game& game) {
    game.console.SetScreen(ScreenMode::kGraphics);
    game.state.playerName = "ANN LEE";
    HighScoreKeyHandler(game);
  });
  EXPECT_EQ(result.Row(1), "ANN LEE: 0");
  EXPECT_EQ(result.Row(20), "");
  EXPECT_EQ(result.Row(24).substr(0, 14), "Input letter >");
}

TEST_F(HighScoreKeyTest, DuringATauntTheTableShowsAndTheTauntSequenceGoesOn) {
  // K is a wrong letter: its taunt is on the screen for 3 seconds when F1 comes.
  ExpectSameScreen("AK{wait:5}", "AK{F1}x{wait:5}");
  ExpectSameScreen("AKL{wait:5}", "AK{F1}xL{wait:5}");
}

TEST_F(HighScoreKeyTest, DuringTheBonusMessagesTheRoundStillEndsAndTheNextBegins) {
  const HeadlessResult shown = Play("ABCDEFGHIJ{F1}{stop}");
  EXPECT_EQ(shown.Row(1), " #   Name                              Score");
  ExpectSameScreen("ABCDEFGHIJ{wait:10}B", "ABCDEFGHIJ{F1}x{wait:10}B");
}

TEST_F(HighScoreKeyTest, AtThePlayAgainQuestionTheGameScreenReturnsAndTheAnswerStillCounts) {
  const HeadlessResult redrawn = Play("AB{Esc}x{F1}z{stop}");
  EXPECT_EQ(redrawn.Row(1), "ANN LEE: 2");
  EXPECT_EQ(redrawn.Row(20), std::string(29, ' ') + "A B");
  EXPECT_EQ(redrawn.text_dump.find("Press [Y]"), std::string::npos);

  const HeadlessResult answered = Play("AB{Esc}x{F1}zn");
  EXPECT_EQ(answered.Row(2), "Bye ANN!");
}

TEST_F(HighScoreKeyTest, DuringTheQuitsOwnTableTheQuestionLandsOnTheGameScreen) {
  const HeadlessResult asked = Play("AB{Esc}{F1}z");
  EXPECT_EQ(asked.Row(1), "ANN LEE: 2");
  EXPECT_NE(asked.text_dump.find("Press [Y] to play again, [N] to quit..."), std::string::npos) << asked.text_dump;

  const HeadlessResult answered = Play("AB{Esc}{F1}zn");
  EXPECT_EQ(answered.Row(2), "Bye ANN!");
}

}  // namespace
}  // namespace gibbetry
