// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/DeviceServices.h"

namespace gibbetry {

// Takes an exclusive lock on the hidden lock file beside `name` (".GIBBETRY.HI.lock"), made
// when missing and never reached through a symbolic link. The lock file is opened for reading
// only, so that one made by another user serves every player who may read it; one that is not a
// plain file (a pipe, a device) is refused, never waited on. Every game that locks the same name
// in the same folder takes turns; the lock goes with the guard, or with the process.
//
// While another process holds the lock, `keep_waiting` is called between two attempts; it lets
// a moment pass, and returns false to give up, which is error 70. Null where the player may not
// make files in the folder: nothing the game writes can change there, so there is nothing to
// guard, and a write there fails by itself.
std::unique_ptr<FileLockGuard> LockFileBeside(const std::filesystem::path& folder, std::string_view name,
                                              const std::function<bool()>& keep_waiting);

// How the game's files are locked against other games, with LockFileBeside's contract:
// LockFileBeside itself, or a lock of another kind that the program's root chooses (the web
// page's, shared by its tabs: see TabFileLock.h).
using FileLocker = std::function<std::unique_ptr<FileLockGuard>(
    const std::filesystem::path& folder, std::string_view name, const std::function<bool()>& keep_waiting)>;

}  // namespace gibbetry
