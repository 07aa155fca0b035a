// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/machine/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace gibbetry {

int FinishStandardOutput(const std::function<void(std::string_view message)>& tell) {
  // A write that failed earlier leaves the error flag; the flush then gives the reason, when
  // it fails in its turn.
  const bool failed_earlier = std::ferror(stdout) != 0;
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int reason = errno;
  if (flushed && !failed_earlier) return 0;
  std::string message = "standard output could not be written";
  if (reason != 0) message += std::string(": ") + std::strerror(reason);
  tell(message);
  return 1;
}

}  // namespace gibbetry
