#include "platform/files/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/FileErrors.h"
#include "platform/files/Folder.h"
#include "platform/files/UniqueFd.h"

namespace gibbetry {

std::string ReadInputFile(const std::filesystem::path& folder, std::string_view name) {
  const UniqueFd folder_fd = OpenFolder(folder, name);
  const std::string name_text(name);
  // Not blocking, so that a FIFO put in the file's place is refused below instead of hanging.
  const UniqueFd fd(::openat(folder_fd.Get(), name_text.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.Valid()) {
    const int failure = errno;
    if (failure == ENOENT) throw FileError(error::kFileNotFound, name, folder, "was not found");
    throw SystemFileError(failure, name, folder, "cannot be opened for reading");
  }
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) throw SystemFileError(errno, name, folder, "cannot be opened for reading");
  if (S_ISDIR(status.st_mode)) throw FileError(error::kBadFileName, name, folder, "is a folder, not a file");
  if (!S_ISREG(status.st_mode)) throw FileError(error::kBadFileName, name, folder, "is not a plain file");

  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw SystemFileError(errno, name, folder, "could not be read");
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kMaxInputFileBytes)
      throw FileError(error::kDeviceIoError, name, folder, "is too large to read", "it holds more than 16 MiB");
  }
}

}  // namespace gibbetry
