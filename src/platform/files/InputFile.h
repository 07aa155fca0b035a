// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace gibbetry {

// The game's files are a few kilobytes, and so are word lists and key scripts; anything far
// larger is not one of them, and is refused with a device error rather than read into memory.
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{16} << 20;

// Reads the whole of the file `name` in `folder`. A missing file is error 53, a folder or any
// other thing that is not a plain file error 64, a file over the limit error 57.
std::string ReadInputFile(const std::filesystem::path& folder, std::string_view name);

// Reads the whole of what `path` names, as a file given on a command line: a plain file, or a
// pipe or device that is read until it ends or passes the limit. Errors are numbered as above
// (a folder is 64; a pipe is not), and their detail names the path and the reason:
// "words.txt cannot be read: Permission denied".
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace gibbetry
