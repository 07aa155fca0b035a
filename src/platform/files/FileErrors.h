// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/RuntimeError.h"

namespace gibbetry {

// The game's error number for a failed system call: a full disk or a file grown past its
// size limit is 61, a refusal 70, a missing file or folder 53, a name too long 64, anything
// else `otherwise`.
int ErrorNumberForErrno(int errno_value, int otherwise = error::kDeviceIoError);

// A failed operation on the game's file `name` in `folder`, for a person to read:
// "GIBBETRY.HI could not be written in /home/ann/games: No space left on device".
RuntimeError FileError(int number, std::string_view name, const std::filesystem::path& folder, std::string_view what,
                       std::string_view reason = {});

// As above for a failed system call, numbered by its errno and with the system's reason added.
RuntimeError SystemFileError(int errno_value, std::string_view name, const std::filesystem::path& folder,
                             std::string_view what);

}  // namespace gibbetry
