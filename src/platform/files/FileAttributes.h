// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <sys/stat.h>

namespace gibbetry {

// Gives the new file `fd` what the plain file it replaces had (`old_fd`, open for reading, and
// its status `old`), as `cp --preserve=all` does: its owner and group where this user may give
// them, its permissions, and its extended attributes, the access ACL among them. An attribute
// that this user or the file system may not give (a security label, a trusted attribute) is
// left out. Whoever gets the new file's group never gets more than that group had: the group
// bits of a file with an ACL are the ACL's mask, not the group's rights, and a group that could
// not be kept is given no more than the others had. Returns 0, or the errno of what failed.
int KeepAttributes(int fd, int old_fd, const struct stat& old);

}  // namespace gibbetry
