// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/terminal/JobWatch.h"

#include <sys/epoll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/RuntimeError.h"
#include "platform/files/InputFile.h"

namespace gibbetry::terminal {

namespace {

// A descriptor that becomes readable when the process ends (Linux 5.3 on; -1 before, or when
// there is no such process).
UniqueFd ProcessDescriptor(pid_t pid) { return UniqueFd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))); }

std::optional<pid_t> ParentOf(pid_t pid) {
  try {
    return ParentInProcessStat(ReadWholeFile("/proc/" + std::to_string(pid) + "/stat"));
  } catch (const RuntimeError&) {
    return std::nullopt;  // the process has gone
  }
}

// The text after the spaces at the front of `text`, up to the next space; `text` goes past it.
std::string_view NextField(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const std::string_view field = text.substr(0, text.find(' '));
  text.remove_prefix(field.size());
  return field;
}

bool Add(int set, const UniqueFd& fd) {
  epoll_event event{};
  event.events = EPOLLIN;
  return epoll_ctl(set, EPOLL_CTL_ADD, fd.Get(), &event) == 0;
}

}  // namespace

JobWatch::JobWatch() {
  const pid_t leader = getpgrp();
  if (leader != getpid()) {
    leader_ = ProcessDescriptor(leader);
    if (!leader_.Valid()) return;
  }
  const std::optional<pid_t> shell = ParentOf(leader);
  if (!shell) return;
  // The shell that controls a job shares its session. A parent outside the session is the one
  // that took the leader in after its shell had ended, unless the game's group leads the
  // session (started by a terminal, not by a shell: its end hangs the terminal up).
  const pid_t session = getsid(0);
  if (leader != session && getsid(*shell) != session) return;
  shell_ = ProcessDescriptor(*shell);
  // The shell may have ended before it was opened, and its number gone to another process: the
  // leader then has another parent.
  if (!shell_.Valid() || ParentOf(leader) != shell) return;
  UniqueFd set(epoll_create1(EPOLL_CLOEXEC));
  if (!set.Valid() || !Add(set.Get(), shell_) || (leader_.Valid() && !Add(set.Get(), leader_))) return;
  watched_ = std::move(set);
}

void JobWatch::Stop() {
  watched_.Reset();
  shell_.Reset();
  leader_.Reset();
}

std::optional<pid_t> ParentInProcessStat(std::string_view stat) {
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string_view::npos) return std::nullopt;
  // Through string views rather than a string stream, which would set up the streams' locale
  // in every terminal game.
  std::string_view rest = stat.substr(name_end + 1);
  NextField(rest);  // the state
  const std::string_view field = NextField(rest);
  pid_t parent = 0;
  const auto [end, status] = std::from_chars(field.data(), field.data() + field.size(), parent);
  if (field.empty() || status != std::errc{} || end != field.data() + field.size() || parent <= 0) return std::nullopt;
  return parent;
}

}  // namespace gibbetry::terminal
