// SPDX-License-Identifier: GPL-2.0-or-later
// The high-score file, byte for byte, through the routines that read and write it on the
// headless machine.
#include <gtest/gtest.h>

#include <functional>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "highscores/HighScoreFile.h"
#include "screens/ErrorScreen.h"

namespace gibbetry {
namespace {

using testing_support::DefaultHighScoreFileBytes;
using testing_support::Entries;
using testing_support::EntriesWithScores;
using testing_support::HighScoreFileBytes;
using testing_support::RunRoutine;
using testing_support::TableOf;
using testing_support::TestFolder;

const Entries kDefaultEntries(kHighScorePositions, HighScoreEntry{"NOBODY", "0"});

// Scores run down from 99 in steps of one (P1 has 99, P2 98, P12 88), so the entries are distinct
// and already in table order.
Entries Numbered(const std::string& prefix, int count) {
  Entries entries;
  for (int i = 1; i <= count; ++i) entries.push_back({prefix + std::to_string(i), std::to_string(100 - i)});
  return entries;
}

// The search starts three characters before the end, so the final CR LF at size - 2 is passed over
// and the one before it is found; adding 2 keeps that one. "a\r\nb\r\n" has size 6, the search
// from 3 finds 1, and "a\r\n" remains. The text must hold at least two lines and end in CR LF.
std::string WithoutLastLine(const std::string& bytes) {
  return bytes.substr(0, bytes.rfind("\r\n", bytes.size() - 3) + 2);
}

// Each test prepares the file in folder_, runs a routine through one of the two helpers and then
// compares the table or the bytes left on disk. gtest builds a new fixture for each test, but runs
// within one test share the folder, so a later run reads what an earlier one wrote.
class HighScoreFileTest : public testing::Test {
 protected:
  // Runs the routine with the game's error trap armed, and returns the table it left.
  HighScoreTable RunWithTrap(const std::function<void(Game&)>& routine) {
    HighScoreTable table;
    last_run_ = RunRoutine(folder_.Path(), "", [&](Game& game) {
      game.devices.SetErrorTrap([&game] { HandleRuntimeError(game); });
      routine(game);
      // Copied inside the callback, and only reached when the routine returns; otherwise the
      // caller gets a default-constructed table.
      table = game.highScores;
    });
    return table;
  }
  // Runs the routine with a trap that only notes the error number.
  int ErrorNumberOf(const std::function<void(Game&)>& routine) {
    // Stays 0 when the trap is never called, so 0 means that the routine raised no error.
    int number = 0;
    RunRoutine(folder_.Path(), "", [&](Game& game) {
      game.devices.SetErrorTrap([&] {
        // Stored before the program is ended, so that the number outlives the run.
        number = game.devices.ErrorNumber();
        game.devices.EndProgram();
      });
      routine(game);
    });
    return number;
  }

  TestFolder folder_;
  // Set by RunWithTrap only; ErrorNumberOf leaves it as it was.
  HeadlessResult last_run_;
};

TEST_F(HighScoreFileTest, DefaultFileReplacesWhateverWasThereAndReadsBackAsNobody) {
  // Twelve entries make a longer file than the default ten, so old lines left at the end would
  // show in the byte comparison.
  WriteHighScores(folder_, Numbered("OLD", 12));
  const HighScoreTable table = RunWithTrap([](Game& game) {
    WriteDefaultHighScoreFile(game);
    LoadHighScoreTable(game);
  });
  EXPECT_EQ(folder_.Read(kHighScoreFileName), DefaultHighScoreFileBytes());
  EXPECT_EQ(table.entries, TableOf(kDefaultEntries).entries);
}

TEST_F(HighScoreFileTest, SaveWritesTwentyPackedLinesThatLoadReadsBack) {
  // Names with spaces, as the name prompt allows, and empty places of a fresh table.
  const Entries entries = {{"ANN LEE", "40"}, {"BOB", "32767"}, {"MARY JO SMITH", "7"}};
  RunWithTrap([&](Game& game) {
    game.highScores = TableOf(entries);
    SaveHighScoreTable(game);
  });
  // The file has a pair of lines for all ten positions, so the three entries are filled up with
  // seven default ones before comparing.
  Entries all_ten = entries;
  all_ten.resize(kHighScorePositions);
  EXPECT_EQ(folder_.Read(kHighScoreFileName), HighScoreFileBytes(all_ten));

  // A separate run, so the entries must come from the file and not from the table that was saved.
  const HighScoreTable loaded = RunWithTrap(LoadHighScoreTable);
  EXPECT_EQ(loaded.entries, TableOf(entries).entries);
}

TEST_F(HighScoreFileTest, BothReadsTakeTheFirstTwentyLinesAndTheSaveWritesOnlyThose) {
  const Entries twelve = Numbered("P", 12);
  const Entries first_ten(twelve.begin(), twelve.begin() + kHighScorePositions);
  for (const auto read : {LoadHighScoreTable, ReadHighScoresToEnd}) {
    // Written anew for each reader, because the save in the previous pass cut the file to twenty
    // lines.
    WriteHighScores(folder_, twelve);
    const HighScoreTable table = RunWithTrap([&](Game& game) {
      read(game);
      SaveHighScoreTable(game);
    });
    EXPECT_EQ(table.entries, TableOf(first_ten).entries);
    EXPECT_EQ(folder_.Read(kHighScoreFileName), HighScoreFileBytes(first_ten));
  }
}

// Seven entries fill positions 1 to 7, and 8 to 10 keep what the table held before.
// LoadHighScoreTable fails on a file of the same length, as the next test shows.
TEST_F(HighScoreFileTest, DisplayReadOfAShortFileKeepsThePositionsItDoesNotReach) {
  WriteHighScores(folder_, Numbered("P", 7));
  const HighScoreTable table = RunWithTrap([](Game& game) {
    game.highScores = TableOf(Entries(kHighScorePositions, HighScoreEntry{"KEPT", "1"}));
    ReadHighScoresToEnd(game);
  });
  Entries expected = Numbered("P", 7);
  expected.resize(kHighScorePositions, HighScoreEntry{"KEPT", "1"});
  EXPECT_EQ(table.entries, TableOf(expected).entries);
}

// The quit read needs all twenty lines, so 14 or 19 are too few. The display read may stop between
// entries, but not after a name whose score line is absent: three entries and one more name make
// seven lines.
TEST_F(HighScoreFileTest, ShortFilesFailWithInputPastEndAndStayAsTheyWere) {
  const struct {
    const char* title;
    void (*read)(Game&);
    std::string bytes;
  } cases[] = {
      {"quit read of 7 entries", LoadHighScoreTable, HighScoreFileBytes(Numbered("P", 7))},
      {"quit read of 19 lines", LoadHighScoreTable, WithoutLastLine(HighScoreFileBytes(Numbered("P", 10)))},
      {"display read ending after a name line", ReadHighScoresToEnd, HighScoreFileBytes(Numbered("P", 3)) + "\x30\r\n"},
  };
  for (const auto& c : cases) {
    folder_.Write(kHighScoreFileName, c.bytes);
    EXPECT_EQ(ErrorNumberOf([&](Game& game) { c.read(game); }), 62) << c.title;
    EXPECT_EQ(folder_.Read(kHighScoreFileName), c.bytes) << c.title;
  }
}

TEST_F(HighScoreFileTest, MissingFileIsReplacedByTheDefaultSilentlyForBothReads) {
  for (const auto read : {LoadHighScoreTable, ReadHighScoresToEnd}) {
    // The previous pass has created the file, so it must go again before the second reader is
    // tried.
    std::filesystem::remove(folder_.Path() / kHighScoreFileName);
    const HighScoreTable table = RunWithTrap(read);
    EXPECT_EQ(table.entries, TableOf(kDefaultEntries).entries);
    EXPECT_EQ(folder_.Read(kHighScoreFileName), DefaultHighScoreFileBytes());
    // Finding nothing but line ends means that the screen is blank: no error message was shown.
    EXPECT_EQ(last_run_.text_dump.find_first_not_of('\n'), std::string::npos) << last_run_.text_dump;
    EXPECT_EQ(last_run_.exit_status, 0);
  }
}

TEST_F(HighScoreFileTest, UpdateReadsInsertsAndWritesTheFile) {
  // Without a file the default table is the one the score goes into.
  RunWithTrap([](Game& game) { UpdateHighScores(game, "ANN LEE", 12); });
  Entries expected = kDefaultEntries;
  // 12 beats every 0, so the entry goes on top; dropping the last NOBODY keeps the table at ten.
  expected.insert(expected.begin(), HighScoreEntry{"ANN LEE", "12"});
  expected.pop_back();
  EXPECT_EQ(folder_.Read(kHighScoreFileName), HighScoreFileBytes(expected));

  // The same player again, with a lower score: a second entry of its own.
  const HighScoreTable table = RunWithTrap([](Game& game) { UpdateHighScores(game, "ANN LEE", 5); });
  // 5 lies below the 12 and above the zeros, which makes it second.
  expected.insert(expected.begin() + 1, HighScoreEntry{"ANN LEE", "5"});
  expected.pop_back();
  EXPECT_EQ(folder_.Read(kHighScoreFileName), HighScoreFileBytes(expected));
  EXPECT_EQ(table.entries, TableOf(expected).entries);
}

// 3 is below the lowest score, 6, so nothing is inserted. The two equal scores of 40 must also
// keep their order.
TEST_F(HighScoreFileTest, ScoreBelowAllStillRewritesTheFileWithTheSameEntries) {
  // The table is read and written back entry for entry; only the line beyond the twentieth goes.
  const Entries entries = EntriesWithScores({"50", "40", "40", "30", "20", "10", "9", "8", "7", "6"});
  folder_.Write(kHighScoreFileName, HighScoreFileBytes(entries) + "extra line\r\n");
  RunWithTrap([](Game& game) { UpdateHighScores(game, "LOW", 3); });
  EXPECT_EQ(folder_.Read(kHighScoreFileName), HighScoreFileBytes(entries));
}

}  // namespace
}  // namespace gibbetry
