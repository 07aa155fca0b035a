// SPDX-License-Identifier: GPL-2.0-or-later
#include "XvfbSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace gibbetry::testing_x {

namespace {

// Runs the outside programs a window test needs: a child process with its output in a file, and an
// X server driven through xdotool. Both classes fork and exec, keep the pid, and reap the child in
// their destructors. A session must be constructed before its display name can be passed to a
// child or a capture. Waiting is done by polling with WaitUntil, except for the server's start,
// which is read from a pipe.
bool OnPath(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// The pointers borrow the strings' memory, so the arguments must outlive them. The null at the end
// is what execv needs to find the end of the list.
std::vector<char*> ArgumentPointers(const std::vector<std::string>& arguments) {
  std::vector<char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Follows the shell's convention for signals: a child killed by SIGKILL (9) gives 137.
std::optional<int> StatusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return std::nullopt;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment, const std::filesystem::path& folder,
                           const std::filesystem::path& output) {
  const std::vector<char*> argv = ArgumentPointers(arguments);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot start " + arguments.front());
  if (pid_ == 0) {
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    // The folder is entered before the output is opened, so a relative output path is taken from
    // that folder. Status 126 means this preparation failed, 127 that the program could not be
    // executed.
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int none = open("/dev/null", O_RDONLY);
    if (out < 0 || none < 0) _exit(126);
    dup2(none, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  // Running also reaps a child that has exited; returning here avoids signalling a pid the system
  // may have given to another process.
  if (!Running()) return;
  kill(pid_, SIGKILL);
  int raw = 0;
  waitpid(pid_, &raw, 0);
}

bool ChildProcess::Running() {
  if (status_) return false;
  int raw = 0;
  // With WNOHANG, waitpid gives 0 while the child runs. A child can be reaped only once, so its
  // status is kept for later calls.
  if (waitpid(pid_, &raw, WNOHANG) != pid_) return true;
  status_ = StatusOf(raw);
  return false;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
  WaitUntil([&] { return !Running(); }, limit);
  return status_;
}

bool XvfbSession::ToolsInstalled() { return OnPath("Xvfb") && OnPath("xdotool"); }

XvfbSession::XvfbSession() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot start Xvfb");
  if (pid_ == 0) {
    close(fds[0]);
    const int none = open("/dev/null", O_RDWR);
    dup2(none, STDIN_FILENO);
    dup2(none, STDOUT_FILENO);
    dup2(none, STDERR_FILENO);
    // The write end stays open across exec, and Xvfb is told its number as text.
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's copy closed, a server that dies early ends the read with 0 bytes instead of
  // leaving the loop to wait out its timeout.
  close(fds[1]);
  // Xvfb writes the number of the display it took once it is ready for clients.
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  // The number may come in pieces, so reading goes on until the newline; each wait lasts at most
  // ten seconds.
  while (number.find('\n') == std::string::npos && poll(&ready, 1, 10000) > 0) {
    std::array<char, 32> buffer{};
    const ssize_t got = read(fds[0], buffer.data(), buffer.size());
    if (got <= 0) break;
    number.append(buffer.data(), static_cast<std::size_t>(got));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    // The destructor does not run when a constructor throws, so the child is ended and reaped
    // here.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error("Xvfb did not start");
  }
  // The text "99\n" becomes the display name ":99".
  display_ = ":" + number.substr(0, number.find('\n'));
}

XvfbSession::~XvfbSession() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

std::string XvfbSession::Xdotool(const std::string& arguments) const {
  const std::string command = "DISPLAY=" + display_ + " xdotool " + arguments + " 2>/dev/null";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 256> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    pclose(pipe);
  }
  return output;
}

void XvfbSession::XdotoolInBackground(const std::string& arguments) const {
  // The shell starts xdotool in the background and answers at once: what xdotool did is seen on
  // the X server, not in this status.
  [[maybe_unused]] const int shell =
      std::system(("DISPLAY=" + display_ + " xdotool " + arguments + " >/dev/null 2>&1 &").c_str());
}

std::string XvfbSession::FocusGameWindow() const {
  std::string window;
  WaitUntil(
      [&] {
        window = Xdotool("search --name '^Gibbetry$'");
        return !window.empty();
      },
      std::chrono::seconds(20));
  // A search can match several windows, one id to a line; the first is kept. After a timeout the
  // text is empty and stays so.
  window = window.substr(0, window.find('\n'));
  if (!window.empty()) Xdotool("windowfocus --sync " + window);
  return window;
}

}  // namespace gibbetry::testing_x
