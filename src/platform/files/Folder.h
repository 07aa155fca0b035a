// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>
#include <string_view>

#include "platform/files/UniqueFd.h"

namespace gibbetry {

// Opens the game's folder, so that every file of one operation is reached through the same
// folder and the folder itself can be flushed after a rename. Failures are reported against
// `name`, the file the operation was for.
UniqueFd OpenFolder(const std::filesystem::path& folder, std::string_view name);

}  // namespace gibbetry
