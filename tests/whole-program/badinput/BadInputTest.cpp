// SPDX-License-Identifier: GPL-2.0-or-later
// Bad input files, one table: each case makes the game's folder, lets the player start the game
// and quit it (pressing F1 on the way where the high-score file is the one at fault), and then
// checks what the player saw, how the program ended, and that nothing in the folder changed but
// what the case names. The game runs as an ordinary user, so that permissions hold for it even
// when the tests run as root.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "FolderSnapshot.h"
#include "GameFiles.h"
#include "GameProcess.h"
#include "HeadlessGame.h"
#include "highscores/HighScoreFile.h"
#include "codec/TextCodec.h"
#include "wordlist/WordListFile.h"

namespace gibbetry::testing_support {
namespace {

using namespace std::string_literals;

constexpr const char* kWds = "GIBBETRY.WDS";
constexpr const char* kHi = "GIBBETRY.HI";
constexpr int kOrderly = 0;
constexpr int kFatalReport = 1;
constexpr int kErrorScreen = 1;

// Plays one round of the only word, JADE, without a miss and quits: a score of 18. The run ends
// on the table that the quit shows (or on the error screen).
const std::string kPlayAndQuit = TitleKeys("ann") + "jade{wait:10}{Esc}";
// The same with a look at the table first.
const std::string kLookPlayAndQuit = TitleKeys("ann") + "{F1}x jade{wait:10}{Esc}";
// Only a look at the table: the run ends on it.
const std::string kLook = TitleKeys("ann") + "{F1}";
// Reveals the word and lists the word list: the run ends on the list.
const std::string kListWords = TitleKeys("ann") + "{F12}{F12}{PgDn}";
constexpr const char* kListed = "<PRESS ANY KEY TO RETURN TO GAME>";
const std::string kJadeLine = PackText("JADE");

std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string WordList(const std::string& count_line, const std::vector<std::string>& packed_words) {
  std::vector<std::string> lines = {count_line};
  lines.insert(lines.end(), packed_words.begin(), packed_words.end());
  return Lines(lines);
}

const std::string kGoodWordList = WordList(" 1 ", {kJadeLine});

std::string Table(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<std::string> lines;
  for (const auto& [name, score] : entries) {
    lines.push_back(PackText(name));
    lines.push_back(PackText(score));
  }
  return Lines(lines);
}

std::string TableOfScores(const std::vector<std::string>& scores) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::size_t i = 0; i < scores.size(); ++i)
    entries.push_back({"PLAYER " + std::string(1, 'A' + static_cast<char>(i)), scores[i]});
  return Table(entries);
}

const std::string kGoodTable = TableOfScores({"90", "80", "70", "60", "50", "40", "30", "20", "10", "5"});
const std::string kFirstOfTheGoodTable = " 1 > PLAYER A                          90";

// A table of exactly 16 MiB, the most the game reads, whose tenth place is empty, so that ANN's
// 18 adds a whole entry. "~" is packed singly, so the long name keeps its size when written again.
std::string TableAtTheReadLimit() {
  std::vector<std::pair<std::string, std::string>> entries = {{"", "90"}};
  for (const char* score : {"80", "70", "60", "50", "40", "30", "20", "10"}) entries.push_back({"PLAYER", score});
  entries.push_back({"", ""});
  entries.front().first = std::string((std::size_t{16} << 20) - Table(entries).size(), '~');
  return Table(entries);
}

void Chmod(const TestFolder& folder, const std::string& name, mode_t mode) {
  ASSERT_EQ(::chmod((folder.Path() / name).c_str(), mode), 0) << name;
}

void GoodFilesInAReadOnlyFolder(const TestFolder& folder) {
  folder.Write(kWds, kGoodWordList);
  folder.Write(kHi, kGoodTable);
  Chmod(folder, ".", 0555);
}

// A pipe in the lock file's place, which an opening that waits for a writer would hang on.
void GoodFilesWithAPipeForALockFile(const TestFolder& folder, const std::string& lock_file) {
  folder.Write(kWds, kGoodWordList);
  folder.Write(kHi, kGoodTable);
  ASSERT_EQ(::mkfifo((folder.Path() / lock_file).c_str(), 0644), 0);
}

void GoodFilesBehindAnUnreadableLockFile(const TestFolder& folder) {
  folder.Write(kWds, kGoodWordList);
  folder.Write(kHi, kGoodTable);
  folder.Write(".GIBBETRY.HI.lock", "");
  Chmod(folder, ".GIBBETRY.HI.lock", 0);
}

struct BadInput {
  const char* name;
  std::function<void(const TestFolder&)> make;  // the folder as the player left it
  std::string keys;
  int exit_status;
  std::vector<std::string> shown;                          // on the final screen or in the fatal report
  std::set<std::string> changes;                           // every path that may change
  std::function<void(const TestFolder&)> afterwards = {};  // what the files must then hold
};

// How gtest names a case in its messages.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }

// The word list at fault: the game refuses to start, says why, and changes nothing.
BadInput WordListRefused(const char* name, std::function<void(const TestFolder&)> make,
                         std::vector<std::string> shown) {
  shown.insert(shown.begin(), kWds);
  return {name, std::move(make), "a", kFatalReport, std::move(shown), {}};
}

BadInput WordListFile(const char* name, std::string bytes, std::vector<std::string> shown) {
  return WordListRefused(
      name, [bytes](const TestFolder& folder) { folder.Write(kWds, bytes); }, std::move(shown));
}

// The high-score file at fault: the game plays, and the quit or the table shows the trouble.
BadInput HighScores(const char* name, std::string bytes, std::string keys, int exit_status,
                    std::vector<std::string> shown, std::set<std::string> changes,
                    std::function<void(const TestFolder&)> afterwards = {}) {
  return {name,
          [bytes](const TestFolder& folder) {
            folder.Write(kWds, kGoodWordList);
            folder.Write(kHi, bytes);
          },
          std::move(keys),
          exit_status,
          std::move(shown),
          std::move(changes),
          std::move(afterwards)};
}

const std::vector<BadInput>& Cases() {
  static const std::vector<BadInput> cases = {
      // --- The word list
      WordListRefused("WordListMissing", [](const TestFolder&) {}, {"File not found", "was not found"}),
      WordListFile("WordListEmpty", "", {"is empty"}),
      WordListRefused("WordListIsAFolder",
                      [](const TestFolder& folder) { std::filesystem::create_directory(folder.Path() / kWds); },
                      {"is a folder"}),
      WordListRefused("WordListUnreadable",
                      [](const TestFolder& folder) {
                        folder.Write(kWds, kGoodWordList);
                        Chmod(folder, kWds, 0);
                      },
                      {"Permission denied"}),
      WordListFile("CountZero", WordList(" 0 ", {kJadeLine}), {"0 words"}),
      WordListFile("CountNegative", WordList("-1 ", {kJadeLine}), {"-1 words"}),
      WordListFile("CountBeyondSixteenBits", WordList(" 65537 ", {kJadeLine}), {"65537"}),
      WordListFile("CountNotANumber", WordList("ONE", {kJadeLine}), {"\"ONE\""}),
      WordListFile("CountLargerThanTheLines", WordList(" 3 ", {kJadeLine, kJadeLine}), {"ends after 2 words, but 3"}),
      // Byte 0 is data (a space packed on its own); byte 13 ends the line, so that JA and DE are
      // two words here.
      {"LineWithByte0",
       [](const TestFolder& folder) { folder.Write(kWds, WordList(" 1 ", {"\x2A\0\x25"s})); },
       kListWords,
       kOrderly,
       {"J E", kListed},
       {}},
      {"LineWithByte13",
       [](const TestFolder& folder) { folder.Write(kWds, WordList(" 2 ", {"\x2A\x21\r\x24\x25", kJadeLine})); },
       kListWords,
       kOrderly,
       {"JA            DE", kListed},
       {}},
      WordListFile("LineWithByte26", WordList(" 2 ", {"\x2A\x21\x1A\x24\x25", kJadeLine}), {"ends after 1 word, but 2"}),
      WordListFile("LineOfAMegabyte", WordList(" 1 ", {std::string(1 << 20, '\x21')}), {"line 2", "characters"}),
      // Bytes above 127 unpack to letter pairs: such a list plays.
      {"LineWithBytesAbove127",
       [](const TestFolder& folder) { folder.Write(kWds, WordList(" 1 ", {"\x80\xA0\xC0"})); },
       kListWords,
       kOrderly,
       {UnpackText("\x80\xA0\xC0"), kListed},
       {}},
      {"NoFinalLineEnd",
       [](const TestFolder& folder) { folder.Write(kWds, " 2 \r\n" + kJadeLine + "\r\n" + PackText("ZEBRA")); },
       kListWords,
       kOrderly,
       {"JADE          ZEBRA", kListed},
       {}},

      // --- The high-score file
      {"HighScoresMissing",
       [](const TestFolder& folder) { folder.Write(kWds, kGoodWordList); },
       kPlayAndQuit,
       kOrderly,
       {" 1 > ANN                               18", " 2 > NOBODY                            0"},
       {kHi}},
      HighScores("HighScoresOf19Lines", kGoodTable.substr(0, kGoodTable.rfind("\r\n", kGoodTable.size() - 3) + 2),
                 kPlayAndQuit, kErrorScreen, {"ERROR NUMBER: 62", "error 62 (Input past end of file): GIBBETRY.HI was read past its end in /"}, {}),
      HighScores("HighScoresEmpty", "", kLookPlayAndQuit, kErrorScreen, {"ERROR NUMBER: 62", "GIBBETRY.HI was read past its end"}, {}),
      HighScores("HighScoresOf7Entries", TableOfScores({"90", "80", "70", "60", "50", "40", "30"}), kLookPlayAndQuit,
                 kErrorScreen, {"ERROR NUMBER: 62", "GIBBETRY.HI was read past its end"}, {}),
      HighScores("NameLineOfAMegabyte",
                 Table({{std::string(1 << 20, 'M'), "90"}}) + TableOfScores({"80", "70", "60", "50", "40", "30", "20", "10", "5"}),
                 kPlayAndQuit, kOrderly, {std::string(80, 'M')}, {kHi},
                 [](const TestFolder& folder) {
                   EXPECT_EQ(folder.Read(kHi).find(PackText(std::string(1 << 20, 'M')) + "\r\n"), 0u) << "the name is kept";
                 }),
      // A score that is not a number counts as 0: ANN's 18 goes above the first of them.
      HighScores("ScoresNotNumbers", TableOfScores({"90", "LOTS", "80", "?", "70", "", "60", "50", "40", "30"}), kPlayAndQuit,
                 kOrderly, {" 2 > ANN                               18", " 3 > PLAYER B                          LOTS"}, {kHi}),
      // Scores beyond 16 bits compare by their value: 18 goes below 19.
      HighScores("ScoresBeyondSixteenBits",
                 TableOfScores({"99999", "70000", "32768", "32767", "40", "30", "20", "19", "17", "16"}), kPlayAndQuit,
                 kOrderly, {" 1 > PLAYER A                          99999", " 9 > ANN                               18"}, {kHi}),
      {"HighScoresReadOnly",
       [](const TestFolder& folder) {
         folder.Write(kWds, kGoodWordList);
         folder.Write(kHi, kGoodTable);
         Chmod(folder, kHi, 0444);
       },
       kPlayAndQuit,
       kErrorScreen,
       {"ERROR NUMBER: 70", "error 70 (Permission denied): GIBBETRY.HI may not be written in /", ": it is read-only\n"},
       {}},
      {"FolderReadOnly",
       GoodFilesInAReadOnlyFolder,
       kPlayAndQuit,
       kErrorScreen,
       {"ERROR NUMBER: 70", "GIBBETRY.HI cannot be written in /", ": Permission denied\n"},
       {}},
      // The table is only read, so it shows wherever the file can be read; the quit fails only
      // at its write.
      {"FolderReadOnlyLook",
       GoodFilesInAReadOnlyFolder,
       kLook,
       kOrderly,
       {kFirstOfTheGoodTable},
       {}},
      {"FolderReadOnlyWithoutHighScores",
       [](const TestFolder& folder) {
         folder.Write(kWds, kGoodWordList);
         Chmod(folder, ".", 0555);
       },
       kLook,
       kOrderly,
       {" 1 > NOBODY                            0", "10 > NOBODY                            0"},
       {}},
      {"LockFileUnreadableLook",
       GoodFilesBehindAnUnreadableLockFile,
       kLook,
       kOrderly,
       {kFirstOfTheGoodTable},
       {}},
      // Without the lock, another game's save could be lost; nothing is written.
      {"LockFileUnreadable",
       GoodFilesBehindAnUnreadableLockFile,
       kPlayAndQuit,
       kErrorScreen,
       {"ERROR NUMBER: 70", "GIBBETRY.HI cannot be locked in /", ": Permission denied\n"},
       {}},
      // The file that ANN's score would make could not be read again: it is not written.
      HighScores("HighScoresAtTheReadLimit", TableAtTheReadLimit(), kPlayAndQuit, kErrorScreen,
                 {"ERROR NUMBER: 57", "GIBBETRY.HI was not written in /", "more than 16 MiB"}, {}),
      {"HighScoresIsAFolder",
       [](const TestFolder& folder) {
         folder.Write(kWds, kGoodWordList);
         std::filesystem::create_directory(folder.Path() / kHi);
       },
       kLookPlayAndQuit,
       kErrorScreen,
       {"ERROR NUMBER: 64", "error 64 (Bad file name): GIBBETRY.HI is a folder, not a file"},
       {}},
      {"HighScoresIsAFifo",
       [](const TestFolder& folder) {
         folder.Write(kWds, kGoodWordList);
         ASSERT_EQ(::mkfifo((folder.Path() / kHi).c_str(), 0644), 0);
       },
       kLookPlayAndQuit,
       kErrorScreen,
       {"ERROR NUMBER: 64", "GIBBETRY.HI is not a plain file"},
       {}},
      {"HighScoresIsALink",
       [](const TestFolder& folder) {
         folder.Write(kWds, kGoodWordList);
         std::filesystem::create_directory(folder.Path() / "elsewhere");
         folder.Write("elsewhere/precious.txt", kGoodTable);
         std::filesystem::create_symlink("elsewhere/precious.txt", folder.Path() / kHi);
       },
       kPlayAndQuit,
       kOrderly,
       {" 1 > PLAYER A                          90", " 9 > ANN                               18"},
       {kHi},
       [](const TestFolder& folder) {
         EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder.Path() / kHi)));
       }},
      {"WordListIsALink",
       [](const TestFolder& folder) {
         std::filesystem::create_directory(folder.Path() / "elsewhere");
         folder.Write("elsewhere/words.txt", kGoodWordList);
         std::filesystem::create_symlink("elsewhere/words.txt", folder.Path() / kWds);
       },
       TitleKeys("ann") + "{F12}{F12}{Ins}zebra{Enter}{Enter}{wait:3}{PgDn}",
       kOrderly,
       {"JADE          ZEBRA", kListed},
       {kWds}},
      {"LockFileIsALink",
       [](const TestFolder& folder) {
         folder.Write(kWds, kGoodWordList);
         folder.Write(kHi, kGoodTable);
         std::filesystem::create_symlink(kHi, folder.Path() / ".GIBBETRY.HI.lock");
       },
       kPlayAndQuit,
       kErrorScreen,
       {"ERROR NUMBER: 70", "GIBBETRY.HI cannot be locked in /", ".GIBBETRY.HI.lock is a symbolic link"},
       {}},
      {"LockFileIsAFolder",
       [](const TestFolder& folder) {
         folder.Write(kWds, kGoodWordList);
         folder.Write(kHi, kGoodTable);
         std::filesystem::create_directory(folder.Path() / ".GIBBETRY.HI.lock");
       },
       kPlayAndQuit,
       kErrorScreen,
       {"ERROR NUMBER: 57", "GIBBETRY.HI cannot be locked in /", ": Is a directory"},
       {}},
      // A pipe is refused as a folder is: F1 reads without the lock, a quit or an edit stops.
      {"LockFileIsAPipeLook",
       [](const TestFolder& folder) { GoodFilesWithAPipeForALockFile(folder, ".GIBBETRY.HI.lock"); },
       kLook,
       kOrderly,
       {kFirstOfTheGoodTable},
       {}},
      {"LockFileIsAPipe",
       [](const TestFolder& folder) { GoodFilesWithAPipeForALockFile(folder, ".GIBBETRY.HI.lock"); },
       kPlayAndQuit,
       kErrorScreen,
       {"ERROR NUMBER: 57", "GIBBETRY.HI cannot be locked in /", ": .GIBBETRY.HI.lock is not a plain file"},
       {}},
      {"WordListLockFileIsAPipe",
       [](const TestFolder& folder) { GoodFilesWithAPipeForALockFile(folder, ".GIBBETRY.WDS.lock"); },
       TitleKeys("ann") + "{F12}{F12}{Ins}zebra{Enter}{Enter}",
       kErrorScreen,
       {"ERROR NUMBER: 57", "GIBBETRY.WDS cannot be locked in /", ": .GIBBETRY.WDS.lock is not a plain file"},
       {}},
  };
  return cases;
}

class BadInputs : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, ThePlayerIsToldAndNothingElseChanges) {
  const BadInput& input = GetParam();
  TestFolder folder;
  input.make(folder);
  GiveToOrdinaryUser(folder.Path());
  const FolderSnapshot before = SnapshotOf(folder.Path());

  GameOptions options = WithKeys(input.keys);
  options.as_ordinary_user = true;
  const GameOutcome outcome = RunGameProcess(folder.Path(), options);

  const std::string seen = outcome.screen + outcome.errors;
  EXPECT_EQ(outcome.exit_status, input.exit_status) << seen;
  for (const std::string& text : input.shown)
    EXPECT_NE(seen.find(text), std::string::npos) << "\"" << text << "\" in:\n" << seen;
  const std::set<std::string> changed = ChangedPaths(before, SnapshotOf(folder.Path()));
  for (const std::string& path : changed) EXPECT_TRUE(input.changes.contains(path)) << path << " changed";
  if (input.afterwards) input.afterwards(folder);
  ::chmod(folder.Path().c_str(), 0755);  // for the folder's removal by a test that is not root
}

std::string CaseName(const testing::TestParamInfo<BadInput>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Files, BadInputs, testing::ValuesIn(Cases()), CaseName);

// A lock file that another user made (root, when the tests run as root) with the usual
// permissions serves every player who may read it: the quit saves.
TEST(LockFileOfAnotherUser, ServesEveryPlayerWhoMayReadIt) {
  TestFolder folder;
  folder.Write(kWds, kGoodWordList);
  folder.Write(kHi, kGoodTable);
  GiveToOrdinaryUser(folder.Path());
  folder.Write(".GIBBETRY.HI.lock", "");
  Chmod(folder, ".GIBBETRY.HI.lock", 0644);
  GameOptions options = WithKeys(kPlayAndQuit);
  options.as_ordinary_user = true;
  const GameOutcome outcome = RunGameProcess(folder.Path(), options);
  EXPECT_NE(outcome.screen.find(" 9 > ANN                               18"), std::string::npos)
      << outcome.screen << outcome.errors;
  EXPECT_NE(folder.Read(kHi), kGoodTable);
}

}  // namespace
}  // namespace gibbetry::testing_support
