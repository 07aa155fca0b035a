// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/LaunchFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/RuntimeError.h"
#include "platform/files/InputFile.h"
#include "platform/files/UniqueFd.h"
#include "platform/files/WriteAll.h"

namespace gibbetry {

namespace {

// Checks the game's folder, reads the key script and writes the results of a headless run, wording
// failures as text for the player. Both forms of WriteResultFile go through OpenResultFile and
// WriteToResultFile, with a UniqueFd holding the descriptor meanwhile.
constexpr std::size_t kLongestPathShown = 200;
constexpr mode_t kNewFileMode = 0644;  // the umask is applied by the system

// Reads errno, so it has to be called before another library call can change it.
std::string SystemReason() { return std::strerror(errno); }

}  // namespace

std::string PathForMessage(const std::filesystem::path& path) {
  const std::string& text = path.native();
  if (text.size() <= kLongestPathShown) return text;
  // A path of 250 bytes is shown as its first 200 followed by "... (250 bytes)".
  return text.substr(0, kLongestPathShown) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::optional<std::string> FolderProblem(const std::filesystem::path& folder) {
  // Built before the system calls, so that nothing comes between a failure and the reading of
  // errno.
  const std::string shown = PathForMessage(folder);
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) {
    if (errno == ENOENT) return "the folder " + shown + " does not exist";
    return "the folder " + shown + " cannot be reached: " + SystemReason();
  }
  if (!S_ISDIR(status.st_mode)) return shown + " is not a folder";
  // AT_EACCESS asks for the effective user, whose rights later file access will use. Only entering
  // is tested, so a read-only folder passes.
  if (::faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) != 0)
    return "the folder " + shown + " cannot be entered: " + SystemReason();
  return std::nullopt;
}

std::string ReadKeyFile(const std::filesystem::path& path) {
  try {
    return ReadWholeFile(path);
  } catch (const RuntimeError& failure) {
    throw std::runtime_error("the key file " + failure.Detail());
  }
}

namespace {

UniqueFd OpenResultFile(const std::filesystem::path& path, bool append) {
  // O_TRUNC empties an existing file at once, so a write that fails later leaves it short.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), kNewFileMode));
  if (!fd.Valid()) throw std::runtime_error(PathForMessage(path) + " cannot be written: " + SystemReason());
  return fd;
}

void WriteToResultFile(const UniqueFd& fd, const std::filesystem::path& path, std::string_view bytes) {
  // WriteAll hands back the error number itself, so errno is not consulted here.
  if (const int failure = WriteAll(fd.Get(), bytes); failure != 0)
    throw std::runtime_error(PathForMessage(path) + " could not be written: " + std::strerror(failure));
}

}  // namespace

void WriteResultFile(const std::filesystem::path& path, std::string_view bytes, bool append) {
  // The temporary UniqueFd lives until the end of this statement, which keeps the file open
  // throughout the write.
  WriteToResultFile(OpenResultFile(path, append), path, bytes);
}

void WriteResultFile(const std::filesystem::path& path, bool append,
                     const std::function<std::size_t(char* buffer, std::size_t size)>& next) {
  const UniqueFd fd = OpenResultFile(path, append);
  constexpr std::size_t kPiece = 64 * 1024;
  std::string buffer(kPiece, '\0');
  // A size of 0 ends the loop. With full pieces, 150000 bytes go out as 65536, 65536 and 18928. If
  // `next` throws, the pieces already written stay in the file.
  while (const std::size_t size = next(buffer.data(), buffer.size()))
    WriteToResultFile(fd, path, std::string_view(buffer.data(), size));
}

}  // namespace gibbetry
