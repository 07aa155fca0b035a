// SPDX-License-Identifier: GPL-2.0-or-later
// Standard descriptors closed at start: each gets /dev/null, so that the program's next file
// does not take its number.
#include "platform/machine/StandardDescriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace gibbetry {
namespace {

bool IsDevNull(int fd) {
  struct stat seen {
  }, null{};
  return fstat(fd, &seen) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(seen.st_mode) &&
         seen.st_rdev == null.st_rdev;
}

// In a child: closes the descriptors, calls the routine, opens a file; exits 0 when every closed
// one is /dev/null, read-only (so that a write to a closed output still fails, as it would have),
// and the file took a number above them.
int ChildExitStatus(const std::vector<int>& closed) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (const int fd : closed) close(fd);
    OpenClosedStandardDescriptors();
    for (const int fd : closed) {
      const int mode = fcntl(fd, F_GETFL) & O_ACCMODE;
      if (!IsDevNull(fd) || mode != O_RDONLY) _exit(10 + fd);
    }
    const int file = open("/proc/self/stat", O_RDONLY);
    _exit(file > STDERR_FILENO ? 0 : 20);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardDescriptors, EachClosedOneGetsDevNull) {
  const std::vector<std::vector<int>> cases = {{}, {0}, {1}, {2}, {0, 2}, {0, 1, 2}};
  for (const std::vector<int>& closed : cases) {
    std::string name;
    for (const int fd : closed) name += std::to_string(fd) + ' ';
    EXPECT_EQ(ChildExitStatus(closed), 0) << "closed: " << name;
  }
}

}  // namespace
}  // namespace gibbetry
