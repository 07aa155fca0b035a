#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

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

}  // namespace

std::unique_ptr<FileLockGuard> LockFileBeside(const std::filesystem::path& folder, std::string_view name) {
  const UniqueFd folder_fd = OpenFolder(folder, name);
  const std::string lock_name = LockNameFor(name);
  UniqueFd fd(::openat(folder_fd.Get(), lock_name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kLockFileMode));
  if (!fd.Valid()) {
    const int failure = errno;
    if (failure == ELOOP)
      throw FileError(error::kPermissionDenied, name, folder, "cannot be locked", lock_name + " is a symbolic link");
    throw SystemFileError(failure, name, folder, "cannot be locked");
  }
  while (::flock(fd.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) throw SystemFileError(errno, name, folder, "cannot be locked");
  }
  return std::make_unique<FlockGuard>(std::move(fd));
}

}  // namespace gibbetry
