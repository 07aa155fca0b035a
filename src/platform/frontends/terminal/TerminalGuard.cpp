// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/terminal/TerminalGuard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gibbetry::terminal {

namespace {

// Everything here is used from signal handlers too, so it lives in plain globals and is touched
// only with async-signal-safe calls (write, read, lseek, dup2, fcntl, poll, clock_gettime,
// tcsetattr, tcflush, sigaction, sigprocmask, raise).
constexpr std::string_view kEnterSequence = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
// Leaving also gives the cursor back its usual shape after the underline shown while typing.
constexpr std::string_view kLeaveSequence = "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b[?1049l";

std::atomic<bool> g_guard_exists{false};
struct termios g_saved_settings {};
volatile sig_atomic_t g_entered = 0;
volatile sig_atomic_t g_redraw_requested = 0;
int g_wake_read_fd = -1;
int g_wake_write_fd = -1;
// Standard error as it was, and the file that takes its messages while the game is shown.
int g_stderr_fd = -1;
int g_capture_fd = -1;
off_t g_capture_copied = 0;

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::array kNoticeSignals = {SIGWINCH, SIGCONT, SIGTSTP};
constexpr std::size_t kHandledSignals = kEndingSignals.size() + kNoticeSignals.size();
std::array<struct sigaction, kHandledSignals> g_previous_actions{};
std::array<bool, kHandledSignals> g_installed{};

// How long giving the terminal back may wait for a terminal that takes no output (one that is
// never read, or whose output is stopped): an ending signal must end the game all the same.
constexpr int kLeaveWithin_ms = 500;

int MillisecondsSince(const struct timespec& start) {
  struct timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int>((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000);
}

// Writes without ever blocking for longer than kLeaveWithin_ms from `start`; what does not fit
// by then is dropped. The descriptor is shared with the shell, so its flags are put back.
void WriteWithin(int fd, std::string_view bytes, const struct timespec& start) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return;
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    const int left_ms = kLeaveWithin_ms - MillisecondsSince(start);
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || left_ms <= 0) break;
    struct pollfd room {
      fd, POLLOUT, 0
    };
    poll(&room, 1, left_ms);
  }
  fcntl(fd, F_SETFL, flags);
}

// The same, the time counted from now.
void WriteWithinFromNow(int fd, std::string_view bytes) {
  struct timespec start {};
  clock_gettime(CLOCK_MONOTONIC, &start);
  WriteWithin(fd, bytes, start);
}

struct termios RawSettings(const struct termios& saved) {
  struct termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

// Holds back the signals whose handlers take or give back the terminal while it is being taken
// or given back, so that neither runs half-way through the other: one that comes meanwhile is
// handled at the end.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t hold;
    sigemptyset(&hold);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT})
      sigaddset(&hold, signal_number);
    sigprocmask(SIG_BLOCK, &hold, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Takes the terminal, or, when it is taken already, only puts the raw settings back: a shell
// that had the terminal while the game was stopped (kill -STOP, then fg) left its own there.
// Settings take effect at once (TCSANOW): waiting for the output to drain could wait forever.
void Enter() {
  const SignalsHeld held;
  const struct termios raw = RawSettings(g_saved_settings);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  if (g_entered) return;
  WriteWithinFromNow(STDOUT_FILENO, kEnterSequence);
  if (g_capture_fd >= 0) {
    lseek(g_capture_fd, 0, SEEK_END);
    dup2(g_capture_fd, STDERR_FILENO);
  }
  g_entered = 1;
}

// Puts the terminal's old settings back and drops the output it has not sent yet: frames of the
// game's screen, which leaving hides anyway, and which a slow terminal would show for many
// seconds before the sequences that give the screen back, or the bounded writing would never
// get those sequences in behind them. A process in the background would be stopped for either
// call unless SIGTTOU is held back meanwhile.
void GiveSettingsBack() {
  sigset_t hold, before;
  sigemptyset(&hold);
  sigaddset(&hold, SIGTTOU);
  sigprocmask(SIG_BLOCK, &hold, &before);
  tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_settings);
  tcflush(STDOUT_FILENO, TCOFLUSH);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Gives the terminal back within kLeaveWithin_ms, whatever the terminal does with its output.
void Leave() {
  const SignalsHeld held;
  if (!g_entered) return;
  g_entered = 0;
  struct timespec start {};
  clock_gettime(CLOCK_MONOTONIC, &start);
  GiveSettingsBack();
  WriteWithin(STDOUT_FILENO, kLeaveSequence, start);
  if (g_capture_fd < 0) return;
  dup2(g_stderr_fd, STDERR_FILENO);
  // The messages kept while the game was shown, now where they can be read.
  lseek(g_capture_fd, g_capture_copied, SEEK_SET);
  std::array<char, 512> buffer{};
  for (;;) {
    const ssize_t got = read(g_capture_fd, buffer.data(), buffer.size());
    if (got <= 0) break;
    g_capture_copied += got;
    WriteWithin(STDERR_FILENO, std::string_view(buffer.data(), static_cast<std::size_t>(got)), start);
  }
}

void Wake() {
  g_redraw_requested = 1;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = write(g_wake_write_fd, &byte, 1);
}

void OnEndingSignal(int signal_number) {
  const int saved_errno = errno;
  Leave();
  // The handler was installed to reset itself: the signal raised again now ends the program as
  // it would have without us, once this handler returns.
  raise(signal_number);
  errno = saved_errno;
}

void OnNoticeSignal(int signal_number) {
  const int saved_errno = errno;
  if (signal_number == SIGTSTP) {
    // Give the terminal back, then stop as the default action would, and take it again once
    // going on (the kernel drops the stop in an orphaned process group: then at once).
    Leave();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    struct sigaction ours {};
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    Enter();
    Wake();
  } else if (signal_number == SIGCONT) {
    // On every SIGCONT: after kill -STOP no SIGTSTP gave the terminal back first.
    Enter();
    Wake();
  } else {
    Wake();
  }
  errno = saved_errno;
}

void Install(std::size_t slot, int signal_number, void (*handler)(int), int flags) {
  struct sigaction previous {};
  sigaction(signal_number, nullptr, &previous);
  // A signal the caller chose to ignore (nohup, for instance) stays ignored.
  if (previous.sa_handler == SIG_IGN && signal_number != SIGCONT && signal_number != SIGWINCH) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, &g_previous_actions[slot]);
  g_installed[slot] = true;
}

void InstallHandlers() {
  std::size_t slot = 0;
  for (const int signal_number : kEndingSignals) Install(slot++, signal_number, OnEndingSignal, SA_RESETHAND);
  for (const int signal_number : kNoticeSignals) Install(slot++, signal_number, OnNoticeSignal, SA_RESTART);
}

void RemoveHandlers() {
  std::size_t slot = 0;
  for (const int signal_number : kEndingSignals) {
    if (g_installed[slot]) sigaction(signal_number, &g_previous_actions[slot], nullptr);
    g_installed[slot++] = false;
  }
  for (const int signal_number : kNoticeSignals) {
    if (g_installed[slot]) sigaction(signal_number, &g_previous_actions[slot], nullptr);
    g_installed[slot++] = false;
  }
}

void CloseDescriptor(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Standard error is kept aside only when it is the terminal; a log file keeps getting it.
void StartCapture() {
  if (!isatty(STDERR_FILENO)) return;
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return;
  g_capture_fd = fcntl(fileno(file), F_DUPFD_CLOEXEC, 3);
  std::fclose(file);  // the descriptor keeps the (already unlinked) file
  g_stderr_fd = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (g_capture_fd < 0 || g_stderr_fd < 0) {
    CloseDescriptor(g_capture_fd);
    CloseDescriptor(g_stderr_fd);
  }
  g_capture_copied = 0;
}

}  // namespace

TerminalGuard::TerminalGuard() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("the terminal display needs standard input and output to be a terminal");
  if (g_guard_exists.exchange(true)) throw std::runtime_error("the terminal is already in use");
  if (tcgetattr(STDIN_FILENO, &g_saved_settings) != 0) {
    g_guard_exists = false;
    throw std::runtime_error(std::string("cannot read the terminal's settings: ") + std::strerror(errno));
  }
  std::array<int, 2> wake{};
  if (pipe2(wake.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
    g_guard_exists = false;
    throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  g_wake_read_fd = wake[0];
  g_wake_write_fd = wake[1];
  g_redraw_requested = 0;
  StartCapture();
  InstallHandlers();
  // A call of exit() skips the destructors; the terminal is given back all the same.
  static const bool at_exit_registered = std::atexit(Leave) == 0;
  (void)at_exit_registered;
  Enter();
}

TerminalGuard::~TerminalGuard() {
  Release();
  CloseDescriptor(g_wake_read_fd);
  CloseDescriptor(g_wake_write_fd);
  CloseDescriptor(g_capture_fd);
  CloseDescriptor(g_stderr_fd);
  g_guard_exists = false;
}

void TerminalGuard::Release() {
  if (released_) return;
  released_ = true;
  // An ending signal that comes in between is handled once the terminal has been given back.
  const SignalsHeld held;
  RemoveHandlers();
  Leave();
}

int TerminalGuard::WakeDescriptor() const { return g_wake_read_fd; }

bool TerminalGuard::TakeRedrawRequest() {
  std::array<char, 64> drained{};
  while (read(g_wake_read_fd, drained.data(), drained.size()) > 0) {
  }
  const bool requested = g_redraw_requested != 0;
  g_redraw_requested = 0;
  return requested;
}

bool TerminalGuard::StillOurs() const {
  // A terminal that is not the controlling one has no foreground to lose; one that has hung up
  // is noticed by the read.
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  return foreground < 0 || foreground == getpgrp();
}

TerminalSize TerminalGuard::Size() const {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return TerminalSize{};
  return TerminalSize{size.ws_col, size.ws_row};
}

}  // namespace gibbetry::terminal
