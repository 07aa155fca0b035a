// SPDX-License-Identifier: GPL-2.0-or-later
// The web page's files have one user and no extended attributes: a saved file keeps only the
// permissions of the one it replaces.
#include <cerrno>

#include "platform/files/FileAttributes.h"

namespace gibbetry {

int KeepAttributes(int fd, int, const struct stat& old) { return ::fchmod(fd, old.st_mode & 0777) == 0 ? 0 : errno; }

}  // namespace gibbetry
