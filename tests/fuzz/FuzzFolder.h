// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>
#include <string_view>

namespace gibbetry::fuzz {

// One empty folder for the whole process, made on first use and removed at exit: the targets
// that work on files reuse it, so that an input costs a file write and not a new folder.
const std::filesystem::path& FuzzFolder();

// Replaces the file `name` of the fuzz folder with exactly these bytes.
void PutFile(std::string_view name, std::string_view bytes);

}  // namespace gibbetry::fuzz
