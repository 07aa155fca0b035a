// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <string>

#include "platform/files/FileLock.h"

namespace gibbetry {

// The browser's lock by a file's name, shared by every tab of the site: given by the page.
struct TabLocks {
  // Takes the lock of `name` if it is free (reading the file afresh from the browser's storage
  // into `folder`); false when another tab holds it.
  std::function<bool(const std::string& folder, const std::string& name)> try_lock;
  // Lets it go (saving the file to the browser's storage first).
  std::function<void(const std::string& name)> unlock;
};

// The web page's file locks, in place of LockFileBeside's lock files: every tab of the game has
// its own copy of the game's folder, so the lock is the browser's own, and the locked file is
// read afresh from the browser's storage when the lock is taken and saved there before the lock
// is let go. Two tabs quitting at once thus both keep their scores, as two games in one folder
// do. A lock that another tab keeps is error 70 once `keep_waiting` gives up.
FileLocker TabFileLocker(TabLocks locks);

}  // namespace gibbetry
