// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files/TabFileLock.h"

#include <memory>
#include <utility>

#include "platform/files/FileErrors.h"

namespace gibbetry {

namespace {

// Turns the page's two lock functions into a FileLocker. The returned function tries the lock
// until it is taken, asking `keep_waiting` after each failed try, and hands back a guard.
// Destroying the guard unlocks by its own copy of the name; it cannot be copied, so one lock is
// let go once.
class TabLockGuard final : public FileLockGuard {
 public:
  TabLockGuard(void (*unlock)(const std::string&), std::string name) : unlock_(unlock), name_(std::move(name)) {}
  ~TabLockGuard() override { unlock_(name_); }
  TabLockGuard(const TabLockGuard&) = delete;
  TabLockGuard& operator=(const TabLockGuard&) = delete;

 private:
  void (*unlock_)(const std::string&);
  std::string name_;
};

}  // namespace

FileLocker TabFileLocker(TabLocks locks) {
  return [locks](const std::filesystem::path& folder, std::string_view name,
                 const std::function<bool()>& keep_waiting) -> std::unique_ptr<FileLockGuard> {
    const std::string file(name);
    while (!locks.try_lock(folder.string(), file)) {
      if (!keep_waiting())
        throw FileError(error::kPermissionDenied, name, folder, "is kept locked by another game",
                        "another tab of the game did not let it go");
    }
    // Made only after `try_lock` succeeded, so giving up with the error above unlocks nothing.
    return std::make_unique<TabLockGuard>(locks.unlock, file);
  };
}

}  // namespace gibbetry
