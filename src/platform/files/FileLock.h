#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/DeviceServices.h"

namespace gibbetry {

// Waits for, then holds, an exclusive lock on the hidden lock file beside `name` (created when
// missing, never through a symbolic link). Every game that locks the same name in the same
// folder waits for the one holding it; the lock goes with the guard, or with the process.
std::unique_ptr<FileLockGuard> LockFileBeside(const std::filesystem::path& folder, std::string_view name);

}  // namespace gibbetry
