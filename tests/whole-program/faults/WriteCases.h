// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every write the game makes, each set up in a folder of its own: the table saved at quitting,
// the default high-score file written where there was none (at quitting and at F1), and the word
// list rewritten after adding and after deleting a word.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TestFolder.h"

namespace gibbetry::testing_support {

struct WriteCase {
  const char* name;
  const char* file;  // the file that the write replaces
  bool had_high_scores;
  std::string keys;
};

const std::vector<WriteCase>& WriteCases();

// The game's other file, which the case's write must leave alone.
std::string UntouchedFile(const WriteCase& write);

// Fills the folder as the case starts: a word list of five words and, when the case has one, a
// table of ten entries that any won round beats.
void SetUpWriteCase(const WriteCase& write, const TestFolder& folder);

// A file's bytes, or nothing when it is missing.
std::optional<std::string> FileState(const TestFolder& folder, const std::string& name);

// What the case's file may hold at any moment: what it held before, what a game that is not
// interrupted leaves, and the default high-score file that the first write of a game without
// one puts in place before its own.
std::set<std::optional<std::string>> AllowedStates(const WriteCase& write);

// The names in the folder that are not the game's two files or the lock: left-over temporaries.
std::vector<std::string> OtherNames(const TestFolder& folder);

// gtest's name of a case, and how its messages show one.
std::string WriteCaseName(const testing::TestParamInfo<WriteCase>& info);
void PrintTo(const WriteCase& write, std::ostream* out);

}  // namespace gibbetry::testing_support
