// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/machine/StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

namespace gibbetry {

void OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0) continue;
    // The lowest free number is taken: this one, as the lower ones are open by now. Read-only
    // for output too: writing to it still fails with EBADF, so that output sent to a closed
    // descriptor is reported as lost, not swallowed.
    [[maybe_unused]] const int opened = open("/dev/null", O_RDONLY);
  }
}

}  // namespace gibbetry
