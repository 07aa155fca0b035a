#include "platform/machine/StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

namespace gibbetry {

void OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0) continue;
    // The lowest free number is taken: this one, as the lower ones are open by now.
    [[maybe_unused]] const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  }
}

}  // namespace gibbetry
