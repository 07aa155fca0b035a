// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files/AbandonedTemporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileNames.h"
#include "platform/files/UniqueFd.h"

namespace gibbetry {

namespace {

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

std::vector<std::string> TemporariesOfGoneWriters(int folder_fd, std::string_view name) {
  std::vector<std::string> found;
  // The listing gets a descriptor of its own, which closedir closes.
  const int listing_fd = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing_fd < 0) return found;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(listing_fd), ::closedir);
  if (!listing) {
    ::close(listing_fd);
    return found;
  }
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::optional<pid_t> writer = WriterOfTemporary(name, entry->d_name);
    if (writer && *writer != ::getpid() && ProcessIsGone(*writer)) found.emplace_back(entry->d_name);
  }
  return found;
}

// Removes the temporary when its lock is free, and only if the name still stands for the file
// that was locked.
void RemoveIfUnlocked(int folder_fd, const std::string& temporary) {
  const UniqueFd fd(::openat(folder_fd, temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  if (!fd.Valid() || ::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return;
  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return;
  struct stat named {};
  if (::fstatat(folder_fd, temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != opened.st_dev ||
      named.st_ino != opened.st_ino)
    return;
  ::unlinkat(folder_fd, temporary.c_str(), 0);
}

}  // namespace

void RemoveAbandonedTemporaries(int folder_fd, std::string_view name) noexcept {
  try {
    for (const std::string& temporary : TemporariesOfGoneWriters(folder_fd, name))
      RemoveIfUnlocked(folder_fd, temporary);
  } catch (const std::bad_alloc&) {
    // Housekeeping gives way to the save itself.
  }
}

}  // namespace gibbetry
