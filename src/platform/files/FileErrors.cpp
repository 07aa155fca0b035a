// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files/FileErrors.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace gibbetry {

// Turns failures into RuntimeErrors that carry the game's number, a readable sentence and the file
// name. SystemFileError picks the number with ErrorNumberForErrno and hands the system's own text
// to FileError as the reason. Codes without a case, such as EIO, get the caller's `otherwise`.
int ErrorNumberForErrno(int errno_value, int otherwise) {
  switch (errno_value) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return error::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return error::kPermissionDenied;
    case ENOENT:
    case ENOTDIR: return error::kFileNotFound;
    case ENAMETOOLONG: return error::kBadFileName;
    default: return otherwise;
  }
}

RuntimeError FileError(int number, std::string_view name, const std::filesystem::path& folder, std::string_view what,
                       std::string_view reason) {
  std::string detail = std::string(name) + " " + std::string(what) + " in " + folder.string();
  if (!reason.empty()) detail += ": " + std::string(reason);
  return RuntimeError(number, std::move(detail), std::string(name));
}

RuntimeError SystemFileError(int errno_value, std::string_view name, const std::filesystem::path& folder,
                             std::string_view what) {
  // A later strerror call may reuse its buffer, but FileError copies the text into the detail
  // before it returns.
  return FileError(ErrorNumberForErrno(errno_value), name, folder, what, std::strerror(errno_value));
}

}  // namespace gibbetry
