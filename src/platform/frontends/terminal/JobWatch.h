// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <sys/types.h>

#include <optional>
#include <string_view>

#include "platform/files/UniqueFd.h"

namespace gibbetry::terminal {

// Watches the processes whose end lets a shell take the terminal from the game's process group,
// which the game is then told of by no byte and no signal: the shell that controls the game's
// job (the parent of the group's leader) and the leader itself where that is not the game (an
// `sh -c` or `make` in between, whose end ends the job for the shell). Where they cannot be
// watched (no pidfd, no /proc, the leader or its shell already gone), nothing is watched.
class JobWatch {
 public:
  JobWatch();

  // Readable once a watched process has ended; -1 while nothing is watched (poll passes over a
  // negative descriptor).
  int Descriptor() const { return watched_.Get(); }
  bool Watching() const { return watched_.Valid(); }
  // Gives up the watch once a watched process has ended: the terminal may be taken back at any
  // moment from then on, and only asking tells when.
  void Stop();

 private:
  UniqueFd leader_;
  UniqueFd shell_;
  UniqueFd watched_;  // an epoll set of the two
};

// The parent's process id in the text of /proc/PID/stat ("pid (name) state ppid ..."; the name
// may itself hold spaces and parentheses).
std::optional<pid_t> ParentInProcessStat(std::string_view stat);

}  // namespace gibbetry::terminal
