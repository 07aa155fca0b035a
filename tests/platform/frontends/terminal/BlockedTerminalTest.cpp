// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a terminal that takes no more output (a pseudo-terminal whose other side is never
// read, as a pane whose output is stopped) or takes it slowly (read at 9600 baud, as a serial
// line). An ending signal must end the game all the same, and give the terminal back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "TestFolder.h"
#include "codec/TextCodec.h"

namespace gibbetry {
namespace {

using Clock = std::chrono::steady_clock;

// A pseudo-terminal of 200 x 60 (a large picture, to fill it quickly) that the test holds by its
// master side and reads only when a test says so. The game is given the terminal's side as the
// test opened it, as a shell hands on its own: the game must leave its flags as they were.
class PseudoTerminal {
 public:
  PseudoTerminal() : master_(posix_openpt(O_RDWR | O_NOCTTY)) {
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const struct winsize size { 60, 200, 0, 0 };
    ioctl(master_, TIOCSWINSZ, &size);
    name_ = ptsname(master_);
    slave_ = open(name_.c_str(), O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool Opened() const { return slave_ >= 0; }
  const std::string& Name() const { return name_; }
  int Master() const { return master_; }
  int Slave() const { return slave_; }
  // Resizes the terminal, which tells the game by SIGWINCH.
  void Resize(unsigned short columns, unsigned short rows) const {
    const struct winsize size { rows, columns, 0, 0 };
    ioctl(master_, TIOCSWINSZ, &size);
  }
  bool HasOutputWithin(int milliseconds) const {
    struct pollfd output {
      master_, POLLIN, 0
    };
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
pid_t StartGame(const PseudoTerminal& terminal, const testing_support::TestFolder& folder) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setsid();
  // As from a shell: the ending signals at their defaults (the tests may run under nohup, or in
  // the background of a shell, which ignores SIGINT there).
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) std::signal(signal_number, SIG_DFL);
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

// Sends the signal and waits for the game to end of it: its wait status, or a failure (and the
// game killed) when it still runs 2 s later.
std::optional<int> EndedBy(pid_t pid, int signal_number) {
  if (kill(pid, signal_number) != 0) return std::nullopt;
  const std::optional<int> status = EndsWithin(pid, 2.0);
  if (!status) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ADD_FAILURE() << "the game still ran 2 s after signal " << signal_number;
  }
  return status;
}

// A game of one word in a fresh pseudo-terminal, ended by the signal the case names.
class GameInTerminal : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    folder_.Write("GIBBETRY.WDS", " 1 \r\n" + PackText("TERMINAL") + "\r\n");
    ASSERT_TRUE(terminal_.Opened());
  }

  testing_support::TestFolder folder_;
  const PseudoTerminal terminal_;
};

using BlockedTerminal = GameInTerminal;

TEST_P(BlockedTerminal, AnEndingSignalEndsTheGameAndGivesTheSettingsBack) {
  const int signal_number = GetParam();
  const PseudoTerminal& terminal = terminal_;
  const struct termios before = terminal.Settings();

  const pid_t pid = StartGame(terminal, folder_);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(terminal.HasOutputWithin(10000)) << "the game drew nothing";
  terminal.Fill();
  // The game is now held in a write of its own, or waits for a key with no room for its leaving.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  const std::optional<int> status = EndedBy(pid, signal_number);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal_number) << "wait status " << *status;
  const struct termios after = terminal.Settings();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(fcntl(terminal.Slave(), F_GETFL) & O_NONBLOCK, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, BlockedTerminal, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& case_info) {
                           return std::string(sigabbrev_np(case_info.param));
                         });

// Reads the terminal's output on a thread of its own at 960 bytes a second (9600 baud), and keeps
// it; Finish then reads what is left as fast as it comes.
class SlowReader {
 public:
  explicit SlowReader(int master) : master_(master), thread_([this] { ReadSlowly(); }) {}
  ~SlowReader() { Stop(); }
  SlowReader(const SlowReader&) = delete;
  SlowReader& operator=(const SlowReader&) = delete;

  bool HasReadAny() const { return read_any_; }
  // Everything the terminal was sent, once nothing more has come for a while.
  std::string Finish() {
    Stop();
    for (;;) {
      struct pollfd output {
        master_, POLLIN, 0
      };
      if (poll(&output, 1, 300) != 1) break;
      std::array<char, 65536> buffer{};
      const ssize_t got = read(master_, buffer.data(), buffer.size());
      if (got <= 0) break;
      output_.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return std::move(output_);
  }

 private:
  static constexpr std::size_t kBytesPerTick = 96;
  static constexpr auto kTick = std::chrono::milliseconds(100);

  void ReadSlowly() {
    auto next = Clock::now();
    while (!stop_) {
      struct pollfd output {
        master_, POLLIN, 0
      };
      if (poll(&output, 1, 10) == 1) {
        std::array<char, kBytesPerTick> buffer{};
        const ssize_t got = read(master_, buffer.data(), buffer.size());
        if (got <= 0) return;
        output_.append(buffer.data(), static_cast<std::size_t>(got));
        read_any_ = true;
        next += kTick;
        std::this_thread::sleep_until(next);
      } else {
        next = Clock::now();
      }
    }
  }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  int master_;
  std::string output_;
  std::atomic<bool> read_any_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// True when every setting the game gives the terminal is undone after the last time it was given:
// the alternate screen left, the cursor shown, line wrap on.
bool EndsGivenBack(std::string_view output) {
  const std::array<std::pair<std::string_view, std::string_view>, 3> taken_and_given_back = {
      {{"\x1b[?1049h", "\x1b[?1049l"}, {"\x1b[?25l", "\x1b[?25h"}, {"\x1b[?7l", "\x1b[?7h"}}};
  for (const auto& [taken, given_back] : taken_and_given_back) {
    const std::size_t last_taken = output.rfind(taken);
    const std::size_t last_given_back = output.rfind(given_back);
    if (last_given_back == std::string_view::npos) return false;
    if (last_taken != std::string_view::npos && last_taken > last_given_back) return false;
  }
  return true;
}

using SlowTerminal = GameInTerminal;

// Resizes back the output up: the terminal holds more frames than it can show within the time the
// game may take to end. The frames not yet shown are dropped, so that the terminal's settings
// still come back at the end of what it shows.
TEST_P(SlowTerminal, AnEndingSignalDropsTheUnsentFramesAndStillGivesTheScreenBack) {
  const int signal_number = GetParam();
  const PseudoTerminal& terminal = terminal_;
  SlowReader reader(terminal.Master());

  const pid_t pid = StartGame(terminal, folder_);
  ASSERT_GT(pid, 0);
  for (int wait = 0; wait < 500 && !reader.HasReadAny(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(reader.HasReadAny()) << "the game drew nothing";
  for (int resize = 0; resize < 40; ++resize) {
    terminal.Resize(resize % 2 == 0 ? 199 : 200, 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  const std::optional<int> status = EndedBy(pid, signal_number);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal_number) << "wait status " << *status;
  const std::string output = reader.Finish();
  const std::size_t tail = std::min<std::size_t>(output.size(), 80);
  EXPECT_TRUE(EndsGivenBack(output)) << "the output ends "
                                     << testing::PrintToString(output.substr(output.size() - tail));
}

INSTANTIATE_TEST_SUITE_P(Signals, SlowTerminal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& case_info) {
                           return std::string(sigabbrev_np(case_info.param));
                         });

}  // namespace
}  // namespace gibbetry
