// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files/Folder.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/files/FileErrors.h"

namespace gibbetry {

UniqueFd OpenFolder(const std::filesystem::path& folder, std::string_view name) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A folder that may be entered but not listed still gives its files by name; only flushing
  // it after a rename is then not possible.
  if (!fd.Valid() && errno == EACCES) fd = UniqueFd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) {
    const int failure = errno;
    // A folder that has gone is not a missing file: the error trap must not try to write one.
    if (failure == ENOENT || failure == ENOTDIR)
      throw FileError(error::kPathNotFound, name, folder, "cannot be reached", "the folder does not exist");
    throw SystemFileError(failure, name, folder, "cannot be reached");
  }
  return fd;
}

}  // namespace gibbetry
