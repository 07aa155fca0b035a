// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/FileErrors.h"
#include "platform/files/FileNames.h"
#include "platform/files/Folder.h"
#include "platform/files/UniqueFd.h"

namespace gibbetry {

namespace {

constexpr mode_t kLockFileMode = 0644;  // the umask is applied by the system

class FlockGuard final : public FileLockGuard {
 public:
  explicit FlockGuard(UniqueFd fd) : fd_(std::move(fd)) {}

 private:
  UniqueFd fd_;  // closing it releases the lock
};

// Whether the player may make files in the open folder. Only a clear refusal counts: anything
// else is left to the opening of the lock file to report.
bool MayMakeFilesIn(const UniqueFd& folder_fd) {
  if (::faccessat(folder_fd.Get(), ".", W_OK | X_OK, AT_EACCESS) == 0) return true;
  return errno != EACCES && errno != EPERM && errno != EROFS;
}

}  // namespace

std::unique_ptr<FileLockGuard> LockFileBeside(const std::filesystem::path& folder, std::string_view name,
                                              const std::function<bool()>& keep_waiting) {
  const UniqueFd folder_fd = OpenFolder(folder, name);
  if (!MayMakeFilesIn(folder_fd)) return nullptr;
  const std::string lock_name = LockNameFor(name);
  // Not blocking, so that a FIFO put in the lock file's place is refused below instead of
  // waiting for a writer that never comes.
  UniqueFd fd(::openat(folder_fd.Get(), lock_name.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                       kLockFileMode));
  if (!fd.Valid()) {
    const int failure = errno;
    if (failure == ELOOP)
      throw FileError(error::kPermissionDenied, name, folder, "cannot be locked", lock_name + " is a symbolic link");
    throw SystemFileError(failure, name, folder, "cannot be locked");
  }
  struct stat opened {};
  if (::fstat(fd.Get(), &opened) != 0) throw SystemFileError(errno, name, folder, "cannot be locked");
  // A pipe, a device or a socket is no lock file: it is refused as a folder in its place is
  // (whose opening fails with EISDIR), with the same error number.
  if (!S_ISREG(opened.st_mode))
    throw FileError(ErrorNumberForErrno(EISDIR), name, folder, "cannot be locked", lock_name + " is not a plain file");
  for (;;) {
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) return std::make_unique<FlockGuard>(std::move(fd));
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) throw SystemFileError(errno, name, folder, "cannot be locked");
    if (!keep_waiting())
      throw FileError(error::kPermissionDenied, name, folder, "is kept locked by another game",
                      lock_name + " was not let go");
  }
}

}  // namespace gibbetry
