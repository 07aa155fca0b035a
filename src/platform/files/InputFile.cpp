// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/RuntimeError.h"
#include "platform/files/FileErrors.h"
#include "platform/files/Folder.h"
#include "platform/files/UniqueFd.h"

namespace gibbetry {

namespace {

constexpr const char* kTooLarge = "it holds more than 16 MiB";

// How a failure is reported against the caller's own name for the file: the error number,
// what went wrong, and the reason (empty when there is none to add).
using ReadFailure = std::function<RuntimeError(int number, std::string_view what, std::string_view reason)>;

RuntimeError FromErrno(const ReadFailure& fail, int errno_value, std::string_view what) {
  return fail(ErrorNumberForErrno(errno_value), what, std::strerror(errno_value));
}

// Everything the open file holds, up to the limit.
std::string ReadBounded(int fd, bool refuse_other_than_plain, const ReadFailure& fail) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) throw FromErrno(fail, errno, "cannot be opened for reading");
  if (S_ISDIR(status.st_mode)) throw fail(error::kBadFileName, "is a folder, not a file", "");
  if (refuse_other_than_plain && !S_ISREG(status.st_mode)) throw fail(error::kBadFileName, "is not a plain file", "");
  if (S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) > kMaxInputFileBytes)
    throw fail(error::kDeviceIoError, "is too large to read", kTooLarge);

  // Read straight into the string, made as large as a plain file says it is (and a byte more,
  // for the read that finds the end) and doubled whenever more comes.
  std::string bytes(S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) + 1 : 4096, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(2 * bytes.size());
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FromErrno(fail, errno, "could not be read");
    if (got == 0) {
      bytes.resize(filled);
      return bytes;
    }
    filled += static_cast<std::size_t>(got);
    if (filled > kMaxInputFileBytes) throw fail(error::kDeviceIoError, "is too large to read", kTooLarge);
  }
}

}  // namespace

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
  return ReadBounded(fd.Get(), true, [&](int number, std::string_view what, std::string_view reason) {
    return FileError(number, name, folder, what, reason);
  });
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  const auto fail = [&](int number, std::string_view what, std::string_view reason) {
    std::string detail = path.string() + " " + std::string(what);
    if (!reason.empty()) detail += ": " + std::string(reason);
    return RuntimeError(number, std::move(detail), path.filename().string());
  };
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) {
    if (errno == ENOENT) throw fail(error::kFileNotFound, "was not found", "");
    throw FromErrno(fail, errno, "cannot be opened for reading");
  }
  return ReadBounded(fd.Get(), false, fail);
}

}  // namespace gibbetry
