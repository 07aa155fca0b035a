// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>
#include <ostream>

namespace gibbetry {

// The tool's commands. Each returns the exit status: 0 done, 1 refused or failed.
// Results go to `out`; problems, one a line and naming the file and line, go to `err`.

// Makes a word list file from a plain text list of one word a line.
int MakeWordList(const std::filesystem::path& text_file, const std::filesystem::path& word_file, std::ostream& out,
                 std::ostream& err);
// Lists the words of a word list file as plain text, as the game reads them.
int ListWordList(const std::filesystem::path& word_file, std::ostream& out, std::ostream& err);
// Reports everything in a word list file that the game would refuse or that would spoil a round.
int CheckWordList(const std::filesystem::path& word_file, std::ostream& out, std::ostream& err);

}  // namespace gibbetry
