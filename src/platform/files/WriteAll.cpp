// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace gibbetry {

// Repeats write on whatever a short write left, returning 0 once nothing remains or an error
// number; a write of zero bytes ends it as ENOSPC.
int WriteAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace gibbetry
