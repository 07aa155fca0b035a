// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

namespace gibbetry::testing_support {

// What is wrong with the game's files as they stand on disk, read without the game's own code;
// empty when nothing is. The word list must be a count and exactly that many words, each one
// of the soak's starting words or of the lines the game was given as typed (`typed_lines`: a
// full keyboard drops keys, so a word may lose letters or run into the next keys), none twice;
// the high-score file (once there) twenty lines of names the soak plays under and numeric
// scores, best first; nothing else may lie in the folder but the lock file.
std::string ProblemsWithTheFiles(const std::filesystem::path& folder, const std::set<std::string>& typed_lines);

// The bytes the program has allocated and not yet freed.
std::size_t HeapInUseBytes();

}  // namespace gibbetry::testing_support
