// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a terminal that takes no more output: a pseudo-terminal whose other side is never
// read, as a pane whose output is stopped. An ending signal must end the game all the same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <optional>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "TestFolder.h"
#include "codec/TextCodec.h"

namespace gibbetry {
namespace {

using Clock = std::chrono::steady_clock;

// A pseudo-terminal of 200 x 60 (a large picture, to fill it quickly) that the test holds by its
// master side and never reads. The game is given the terminal's side as the test opened it, as
// a shell hands on its own: the game must leave its flags as they were.
class UnreadTerminal {
 public:
  UnreadTerminal() : master_(posix_openpt(O_RDWR | O_NOCTTY)) {
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const struct winsize size {60, 200, 0, 0};
    ioctl(master_, TIOCSWINSZ, &size);
    name_ = ptsname(master_);
    slave_ = open(name_.c_str(), O_RDWR | O_NOCTTY);
  }
  ~UnreadTerminal() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  UnreadTerminal(const UnreadTerminal&) = delete;
  UnreadTerminal& operator=(const UnreadTerminal&) = delete;

  bool Opened() const { return slave_ >= 0; }
  const std::string& Name() const { return name_; }
  int Slave() const { return slave_; }
  bool HasOutputWithin(int milliseconds) const {
    struct pollfd output {master_, POLLIN, 0};
    return poll(&output, 1, milliseconds) == 1;
  }
  // Writes into the terminal until it takes no more.
  void Fill() const {
    const int slave = open(name_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(slave, 0);
    const std::string block(4096, 'x');
    while (write(slave, block.data(), block.size()) > 0) {
    }
    close(slave);
  }
  struct termios Settings() const {
    struct termios settings {};
    tcgetattr(master_, &settings);
    return settings;
  }

 private:
  int master_;
  std::string name_;
  int slave_ = -1;
};

// Runs the game with the terminal as its controlling terminal, standard input and output.
pid_t StartGame(const UnreadTerminal& terminal, const testing_support::TestFolder& folder) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setsid();
  // As from a shell: the ending signals at their defaults (the tests may run under nohup).
  for (const int signal_number : {SIGTERM, SIGHUP}) std::signal(signal_number, SIG_DFL);
  const int log = open((folder / "errors.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (ioctl(terminal.Slave(), TIOCSCTTY, 0) != 0 || log < 0) _exit(127);
  dup2(terminal.Slave(), STDIN_FILENO);
  dup2(terminal.Slave(), STDOUT_FILENO);
  dup2(log, STDERR_FILENO);
  setenv("TERM", "xterm-256color", 1);
  setenv("COLORTERM", "truecolor", 1);
  const std::string dir = "--dir=" + folder.Path().string();
  execl(GIBBETRY_BINARY, GIBBETRY_BINARY, "--video=terminal", "--mute", "--seed=5", dir.c_str(), nullptr);
  _exit(127);
}

// Waits up to the time for the process to end; its wait status, or nothing.
std::optional<int> EndsWithin(pid_t pid, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (Clock::now() < end);
  return std::nullopt;
}

class BlockedTerminal : public testing::TestWithParam<int> {};

TEST_P(BlockedTerminal, AnEndingSignalEndsTheGameAndGivesTheSettingsBack) {
  const int signal_number = GetParam();
  testing_support::TestFolder folder;
  folder.Write("GIBBETRY.WDS", " 1 \r\n" + PackText("TERMINAL") + "\r\n");
  const UnreadTerminal terminal;
  ASSERT_TRUE(terminal.Opened());
  const struct termios before = terminal.Settings();

  const pid_t pid = StartGame(terminal, folder);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(terminal.HasOutputWithin(10000)) << "the game drew nothing";
  terminal.Fill();
  // The game is now held in a write of its own, or waits for a key with no room for its leaving.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_EQ(kill(pid, signal_number), 0);

  const std::optional<int> status = EndsWithin(pid, 2.0);
  if (!status) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    FAIL() << "the game still ran 2 s after signal " << signal_number;
  }
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal_number) << "wait status " << *status;
  const struct termios after = terminal.Settings();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(fcntl(terminal.Slave(), F_GETFL) & O_NONBLOCK, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, BlockedTerminal, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& case_info) { return std::string(sigabbrev_np(case_info.param)); });

}  // namespace
}  // namespace gibbetry
