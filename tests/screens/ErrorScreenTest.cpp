// SPDX-License-Identifier: GPL-2.0-or-later
// The error trap: a missing high-score file is mended without a word, every other failure
// ends the game on the error screen.
#include <gtest/gtest.h>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "highscores/HighScoreFile.h"
#include "screens/ErrorScreen.h"

namespace gibbetry {
namespace {

using testing_support::DefaultHighScoreFileBytes;
using testing_support::Entries;
using testing_support::HighScoreFileBytes;
using testing_support::PlayGame;
using testing_support::RunRoutine;
using testing_support::TestFolder;
using testing_support::TitleKeys;

// Plays whole games in a temporary folder with a damaged, short or missing high-score file, and
// checks both the screen and the bytes left on disk. Numbered makes the entries, P1 with 99 down
// to P10 with 90, and RowsFrom cuts the error report out of the final screen. A last test sets the
// error trap by hand around a different missing file.
Entries Numbered(int count) {
  Entries entries;
  for (int i = 1; i <= count; ++i) entries.push_back({"P" + std::to_string(i), std::to_string(100 - i)});
  return entries;
}

// The rows of the dump from the first one that starts with `first`, up to the end.
std::vector<std::string> RowsFrom(const HeadlessResult& result, const std::string& first) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row)
    if (!rows.empty() || result.Row(row).rfind(first, 0) == 0) rows.push_back(result.Row(row));
  return rows;
}

class ErrorScreenTest : public testing::Test {
 protected:
  void SetUp() override { WriteWordList(folder_, {"ABCDEFGHIJ"}); }
  HeadlessResult Play(const std::string& keys) { return PlayGame(folder_.Path(), TitleKeys("ann lee") + keys); }
  // Shared by all games of one test, so a second Play finds the files the first one left.
  TestFolder folder_;
};

TEST_F(ErrorScreenTest, NineteenLinesAtQuitEndOnTheErrorScreenWithTheFileUntouched) {
  const std::string ten = HighScoreFileBytes(Numbered(10));
  // Drops the last line. The search starts at size - 3 to skip the line end that closes the file,
  // finds the one before it, and the 2 keeps that one.
  const std::string nineteen_lines = ten.substr(0, ten.rfind("\r\n", ten.size() - 3) + 2);
  folder_.Write(kHighScoreFileName, nineteen_lines);
  const HeadlessResult result = Play("AB{Esc}xn");
  EXPECT_EQ(result.exit_status, 1);
  const std::vector<std::string> report = RowsFrom(result, "Unrecoverable");
  // The report starts on row 11, so rows 11 to 25 make 15. The indexes below rely on that count,
  // hence the hard stop.
  ASSERT_EQ(report.size(), 15u) << result.text_dump;
  EXPECT_EQ(report[0], "Unrecoverable error!  <curse><swear> >8{");
  EXPECT_EQ(report[1], "ERROR NUMBER: 62");
  EXPECT_EQ(report[2], "ERROR LINE  : 0");
  EXPECT_EQ(report[3], "Please jot down this information and inform the programmer.");
  EXPECT_NE(report[4].find("(555) 555-01"), std::string::npos) << report[4];
  EXPECT_EQ(report[6], "You can also write me at the address below.");
  EXPECT_EQ(report[7], "");
  // Five address lines, indented by five spaces; the cursor waits on the empty bottom row.
  for (std::size_t i = 8; i < 13; ++i) EXPECT_EQ(report[i].find_first_not_of(' '), 5u) << report[i];
  EXPECT_EQ(report[13], "");
  // The report is drawn over the game screen, which has moved up above a gap of one row.
  EXPECT_EQ(result.Row(11), "Unrecoverable error!  <curse><swear> >8{");
  EXPECT_EQ(result.Row(10), "");
  EXPECT_EQ(result.Row(9).substr(0, 14), "Input letter >");
  EXPECT_EQ(result.text_dump.find("Press [Y]"), std::string::npos);
  EXPECT_EQ(folder_.Read(kHighScoreFileName), nineteen_lines);
}

TEST_F(ErrorScreenTest, SevenEntriesShowAtTheHighScoreKeyButFailAtQuit) {
  WriteHighScores(folder_, Numbered(7));
  const HeadlessResult shown = Play("{F1}{stop}");
  // Ranks 1 to 10 stand on rows 3 to 12, so rank 7 is on row 9, with the score 100 - 7. Ranks
  // without an entry show the number alone.
  EXPECT_EQ(shown.Row(9), " 7 > P7                                93");
  EXPECT_EQ(shown.Row(10), " 8 >");
  EXPECT_EQ(shown.Row(12), "10 >");

  // The same file, read without trouble for display, ends this game with error 62, and its seven
  // entries must survive.
  const HeadlessResult quit = Play("{F1}xA{Esc}xn");
  EXPECT_EQ(RowsFrom(quit, "ERROR NUMBER").front(), "ERROR NUMBER: 62") << quit.text_dump;
  EXPECT_EQ(folder_.Read(kHighScoreFileName), HighScoreFileBytes(Numbered(7)));
}

TEST_F(ErrorScreenTest, HighScoreKeyWithoutAFileShowsTheDefaultTable) {
  const HeadlessResult shown = Play("{F1}{stop}");
  // Skips the two-character rank and the space after it, so one text fits all ten rows.
  for (int row = 3; row <= 12; ++row) EXPECT_EQ(shown.Row(row).substr(3), "> NOBODY                            0");
  EXPECT_EQ(folder_.Read(kHighScoreFileName), DefaultHighScoreFileBytes());
}

TEST(ErrorScreen, MissingFileOtherThanTheHighScoresIsNotMended) {
  TestFolder folder;
  const HeadlessResult result = RunRoutine(folder.Path(), "", [](Game& game) {
    // The trap must be in place before the file is opened, as it handles that failure.
    game.devices.SetErrorTrap([&game] { HandleRuntimeError(game); });
    game.devices.OpenFile("OTHER.DAT", 1, FileMode::kInput);
    game.console.PrintItem("went on", LineEnding::kLineEnd);
  });
  EXPECT_EQ(RowsFrom(result, "ERROR NUMBER").front(), "ERROR NUMBER: 53") << result.text_dump;
  // Shows that control did not return to the routine after the error.
  EXPECT_EQ(result.text_dump.find("went on"), std::string::npos);
  EXPECT_FALSE(folder.Exists(kHighScoreFileName));
  EXPECT_FALSE(folder.Exists("OTHER.DAT"));
}

}  // namespace
}  // namespace gibbetry
