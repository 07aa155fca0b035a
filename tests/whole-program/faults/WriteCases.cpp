// SPDX-License-Identifier: GPL-2.0-or-later
#include "WriteCases.h"

#include <gtest/gtest.h>

#include "GameFiles.h"
#include "GameProcess.h"
#include "HeadlessGame.h"
#include "highscores/HighScoreFile.h"
#include "platform/files/FileNames.h"
#include "wordlist/WordListFile.h"

namespace gibbetry::testing_support {

namespace {

// Through the name prompt and the instruction pages; the programmer-mode keys follow.
const std::string kStarts = TitleKeys("ann");
constexpr const char* kCheat = "{F12}{F12}";
// Wins the round, lets its announcements and the taunts for the letters left over pass, and
// quits: the table, a key, and no more play.
constexpr const char* kWinAndQuit = "abcdefghij{wait:40}{Esc}xn";

Entries OldTable() {
  Entries entries;
  for (int i = 1; i <= kHighScorePositions; ++i)
    entries.push_back(
        {"PLAYER " + std::string(1, static_cast<char>('A' + i - 1)), std::to_string(kHighScorePositions - i)});
  return entries;
}

}  // namespace

const std::vector<WriteCase>& WriteCases() {
  // Every word is made of the letters A to J, so that guessing them all wins any round, and the
  // score then beats every entry of the old table.
  static const std::vector<WriteCase> cases = {
      {"QuitSavesTheTable", kHighScoreFileName, true, kStarts + kWinAndQuit},
      {"QuitWithoutAFileWritesTheDefaultThenTheTable", kHighScoreFileName, false, kStarts + kWinAndQuit},
      {"HighScoreKeyWithoutAFileWritesTheDefault", kHighScoreFileName, false, kStarts + "{F1}"},
      {"AddingAWordRewritesTheList", kWordListFileName, true, kStarts + kCheat + "{Ins}zebra{Enter}{Enter}{wait:3}"},
      {"DeletingAWordRewritesTheList", kWordListFileName, true, kStarts + kCheat + "{Del}badge{Enter}{Enter}{wait:3}"},
  };
  return cases;
}

std::string UntouchedFile(const WriteCase& write) {
  return std::string(write.file) == kWordListFileName ? kHighScoreFileName : kWordListFileName;
}

void SetUpWriteCase(const WriteCase& write, const TestFolder& folder) {
  WriteWordList(folder, {"ABCDEFGHIJ", "BADGE", "CABBAGE", "FACADE", "JADE"});
  if (write.had_high_scores) WriteHighScores(folder, OldTable());
}

std::optional<std::string> FileState(const TestFolder& folder, const std::string& name) {
  if (!folder.Exists(name)) return std::nullopt;
  return folder.Read(name);
}

std::set<std::optional<std::string>> AllowedStates(const WriteCase& write) {
  std::set<std::optional<std::string>> states;
  {
    TestFolder folder;
    SetUpWriteCase(write, folder);
    states.insert(FileState(folder, write.file));
  }
  TestFolder folder;
  SetUpWriteCase(write, folder);
  const GameOutcome outcome = RunGameProcess(folder.Path(), WithKeys(write.keys));
  EXPECT_EQ(outcome.exit_status, 0) << outcome.screen << outcome.errors;
  states.insert(FileState(folder, write.file));
  if (!write.had_high_scores) states.insert(DefaultHighScoreFileBytes());
  EXPECT_GE(states.size(), 2u) << "the uninterrupted game changed " << write.file;
  return states;
}

std::vector<std::string> OtherNames(const TestFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    const bool games_own = name == kWordListFileName || name == kHighScoreFileName ||
                           name == LockNameFor(kWordListFileName) || name == LockNameFor(kHighScoreFileName);
    if (!games_own) names.push_back(name);
  }
  return names;
}

std::string WriteCaseName(const testing::TestParamInfo<WriteCase>& info) { return info.param.name; }

void PrintTo(const WriteCase& write, std::ostream* out) { *out << write.name; }

}  // namespace gibbetry::testing_support
