// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/printer/SpoolerPrinterSink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/files/UniqueFd.h"
#include "platform/files/WriteAll.h"

extern char** environ;

namespace gibbetry {

namespace {

constexpr std::size_t kMaxReasonBytes = 400;

[[noreturn]] void Fail(const std::string& command, const std::string& reason) {
  throw RuntimeError(error::kDeviceFault, "the printout could not be sent to the spooler: " + command + " " + reason);
}

// The child's standard input and error are files in memory rather than pipes: the child may
// read as little as it likes and write as much as it likes, and nothing can block or raise
// SIGPIPE here.
UniqueFd MemoryFile(const std::string& command) {
  UniqueFd fd(::memfd_create("gibbetry-printout", MFD_CLOEXEC));
  if (!fd.Valid()) Fail(command, std::string("could not be given its input: ") + std::strerror(errno));
  return fd;
}

// The first line the command wrote to its error output, if any.
std::string FirstLineOf(int fd) {
  char buffer[kMaxReasonBytes];
  const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
  if (got <= 0) return {};
  std::string text(buffer, static_cast<std::size_t>(got));
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  text.erase(std::min(text.find_first_of("\r\n"), text.size()));
  return text;
}

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

}  // namespace

void SpoolerPrinterSink::Flush() {
  if (printout_.empty()) return;
  if (command_.empty()) Fail("the spooler", "has no command to run");
  const std::string& name = command_.front();
  const UniqueFd input = MemoryFile(name);
  const UniqueFd errors = MemoryFile(name);
  if (const int failure = WriteAll(input.Get(), printout_); failure != 0)
    Fail(name, std::string("could not be given its input: ") + std::strerror(failure));
  if (::lseek(input.Get(), 0, SEEK_SET) != 0)
    Fail(name, std::string("could not be given its input: ") + std::strerror(errno));

  SpawnActions actions;
  posix_spawn_file_actions_adddup2(actions.Get(), input.Get(), STDIN_FILENO);
  // What the spooler reports on success ("request id is ...") would land on the game's screen.
  posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(actions.Get(), errors.Get(), STDERR_FILENO);

  std::vector<char*> arguments;
  for (const std::string& argument : command_) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  pid_t child = 0;
  if (const int failure = posix_spawnp(&child, name.c_str(), actions.Get(), nullptr, arguments.data(), environ);
      failure != 0)
    Fail(name, std::string("could not be started: ") + std::strerror(failure));
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) Fail(name, std::string("was lost: ") + std::strerror(errno));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    const std::string said = FirstLineOf(errors.Get());
    const std::string ending = WIFEXITED(status) ? "failed with status " + std::to_string(WEXITSTATUS(status))
                                                 : "was stopped by signal " + std::to_string(WTERMSIG(status));
    Fail(name, said.empty() ? ending : ending + ": " + said);
  }
  printout_.clear();
}

}  // namespace gibbetry
