// SPDX-License-Identifier: GPL-2.0-or-later
// The browser edition's file locks, in place of the lock files of files/FileLock.cpp: every tab
// of the game has its own copy of the game's folder, so the lock is the browser's own (a Web Lock
// by the file's name, shared by every tab of the site), and the locked file is read afresh from
// the browser's storage when the lock is taken and saved there before the lock is let go. Two
// tabs quitting at once thus both keep their scores, as two games in one folder do.
#include <emscripten.h>

#include "platform/files/FileErrors.h"
#include "platform/files/FileLock.h"

// 1 when the lock was free and is now held, 0 when another tab holds it.
EM_ASYNC_JS(int, page_try_lock, (const char* folder, const char* name),
            { return await GibbetryPage.tryLock(UTF8ToString(folder), UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, page_unlock, (const char* name), { GibbetryPage.unlock(UTF8ToString(name)); });

namespace gibbetry {

namespace {

class TabLockGuard final : public FileLockGuard {
 public:
  explicit TabLockGuard(std::string name) : name_(std::move(name)) {}
  ~TabLockGuard() override { page_unlock(name_.c_str()); }
  TabLockGuard(const TabLockGuard&) = delete;
  TabLockGuard& operator=(const TabLockGuard&) = delete;

 private:
  std::string name_;
};

}  // namespace

std::unique_ptr<FileLockGuard> LockFileBeside(const std::filesystem::path& folder, std::string_view name,
                                              const std::function<bool()>& keep_waiting) {
  const std::string file(name);
  while (page_try_lock(folder.c_str(), file.c_str()) == 0) {
    if (!keep_waiting()) throw FileError(error::kPermissionDenied, name, folder, "is kept locked by another game",
                                         "another tab of the game did not let it go");
  }
  return std::make_unique<TabLockGuard>(file);
}

}  // namespace gibbetry
