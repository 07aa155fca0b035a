// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

#include "platform/files/FileLock.h"

namespace gibbetry {

// The browser's lock by a file's name, shared by every tab of the site: given by the page (plain
// functions, the page's bridge's).
struct TabLocks {
  // Takes the lock of `name` if it is free (reading the file afresh from the browser's storage
  // into `folder`); false when another tab holds it.
  bool (*try_lock)(const std::string& folder, const std::string& name);
  // Lets it go (saving the file to the browser's storage first).
  void (*unlock)(const std::string& name);
};

// The web page's file locks, in place of LockFileBeside's lock files: every tab of the game has
// its own copy of the game's folder, so the lock is the browser's own, and the locked file is
// read afresh from the browser's storage when the lock is taken and saved there before the lock
// is let go. Two tabs quitting at once thus both keep their scores, as two games in one folder
// do. A lock that another tab keeps is error 70 once `keep_waiting` gives up.
FileLocker TabFileLocker(TabLocks locks);

}  // namespace gibbetry
