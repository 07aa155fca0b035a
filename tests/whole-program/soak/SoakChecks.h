#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace gibbetry::testing_support {

// What is wrong with the game's files as they stand on disk, read without the game's own code;
// empty when nothing is. The word list must be a count and exactly that many words, each one
// of the soak's words and none twice; the high-score file (once there) twenty lines of names
// the soak plays under and numeric scores, best first; nothing else may lie in the folder but
// the lock file.
std::string ProblemsWithTheFiles(const std::filesystem::path& folder);

// The bytes the program has allocated and not yet freed.
std::size_t HeapInUseBytes();

}  // namespace gibbetry::testing_support
