// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gibbetry {

// A path of the command line as a message shows it: one too long to read is cut short, with its
// length. (Messages are made printable where they are written.)
std::string PathForMessage(const std::filesystem::path& path);

// What is wrong with the folder the game is to play in, or nothing when it can be played in.
std::optional<std::string> FolderProblem(const std::filesystem::path& folder);

// The key script of --keys-file (a file or a pipe). Throws std::runtime_error naming the file and
// the reason when it cannot be read, is a folder or is larger than any key script can be.
std::string ReadKeyFile(const std::filesystem::path& path);

// Writes (or appends) one of the headless run's results; throws std::runtime_error naming the
// file and the system's reason when it fails.
void WriteResultFile(const std::filesystem::path& path, std::string_view bytes, bool append);
// The same for a result given piece by piece: `next` fills the buffer with up to `size` bytes
// and says how many, 0 at the end.
void WriteResultFile(const std::filesystem::path& path, bool append,
                     const std::function<std::size_t(char* buffer, std::size_t size)>& next);

}  // namespace gibbetry
