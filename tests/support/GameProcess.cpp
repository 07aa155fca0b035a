// SPDX-License-Identifier: GPL-2.0-or-later
#include "GameProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__x86_64__)
#include <sys/user.h>
#endif

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "TestFolder.h"

namespace gibbetry::testing_support {

namespace {

// Runs the game's program in child processes and collects what it prints on its two output streams
// and how it ended. StartGame forks, the child goes on in ExecGame, and the parent keeps just the
// read ends, which Finish drains before it collects the exit status. Single, simultaneous,
// background and system-call-traced runs are all built on that start. Under root, a run can be
// handed to an unprivileged user, who then needs a program, a folder and output pipes that this
// user may use.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

bool RunningAsRoot() { return ::geteuid() == 0; }

// A pipe whose ends close themselves.
class Pipe {
 public:
  Pipe() {
    // Close-on-exec keeps these descriptors out of the started program. The copies that dup2 puts
    // on stdout and stderr do not inherit the flag, so they alone stay open in the game.
    if (::pipe2(ends_.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int Read() const { return ends_[0]; }
  int Write() const { return ends_[1]; }
  void CloseRead() { Close(ends_[0]); }
  void CloseWrite() { Close(ends_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    // The -1 makes a second close harmless: the destructor runs after an explicit CloseWrite, when
    // the number may already belong to another file.
    fd = -1;
  }
  std::array<int, 2> ends_{-1, -1};
};

// The program as an ordinary user can run it: the build may lie in a folder that only root can
// enter (a clone under /root), so such runs use a copy in a folder that everyone may enter,
// made once for the process and removed when it ends.
std::string ProgramFor(const GameOptions& options) {
  // Without root the test's own user is already the ordinary one, and the built program can be run
  // where it lies.
  if (!options.as_ordinary_user || !RunningAsRoot()) return GIBBETRY_BINARY;
  static const TestFolder folder;
  static const std::string copy = [] {
    constexpr auto kEveryoneMayRun = static_cast<std::filesystem::perms>(0755);
    std::filesystem::permissions(folder.Path(), kEveryoneMayRun);
    const std::filesystem::path program = folder / "gibbetry";
    std::filesystem::copy_file(GIBBETRY_BINARY, program, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(program, kEveryoneMayRun);
    return program.string();
  }();
  return copy;
}

std::vector<std::string> Arguments(const std::filesystem::path& folder, const GameOptions& options) {
  std::vector<std::string> arguments = {ProgramFor(options),
                                        "--video=headless",
                                        "--dir=" + folder.string(),
                                        "--keys=" + options.keys,
                                        "--seed=" + std::to_string(options.seed),
                                        "--text-dump=/dev/stdout"};
  // The extra arguments come last, after the standard ones.
  arguments.insert(arguments.end(), options.more_arguments.begin(), options.more_arguments.end());
  return arguments;
}

// In the child: the limits and the user that the options ask for, the output pipes, then the game.
[[noreturn]] void ExecGame(const std::vector<std::string>& arguments, const GameOptions& options, int screen_fd,
                           int errors_fd, Pipe* release, bool traced) {
  if (release) {
    // The pipe ends for every child at once only when no child holds its write end.
    release->CloseWrite();
    // Nothing is ever written to this pipe, so the read blocks until the last write end is closed
    // and then returns 0. Only a read broken off by a signal is repeated.
    char byte = 0;
    while (::read(release->Read(), &byte, 1) < 0 && errno == EINTR) {
    }
  }
  if (options.file_size_limit_bytes) {
    // The limit binds regular files and not pipes, so the game's output still arrives. Status 126
    // marks a failed preparation, 127 a failed exec. Leaving by _exit skips the exit handlers and
    // unflushed buffers inherited from the test process.
    const rlimit limit{*options.file_size_limit_bytes, *options.file_size_limit_bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  if (options.as_ordinary_user) BecomeOrdinaryUser();
  ::dup2(screen_fd, STDOUT_FILENO);
  ::dup2(errors_fd, STDERR_FILENO);
  if (traced) {
    // A sanitizer's leak check stops the process's threads by tracing them, which a process
    // already traced does not allow.
    const char* sanitizer_options = ::getenv("ASAN_OPTIONS");
    // The setting is appended so that it comes after any inherited options; with the variable
    // unset the text is just ":detect_leaks=0".
    const std::string options_text = std::string(sanitizer_options ? sanitizer_options : "") + ":detect_leaks=0";
    ::setenv("ASAN_OPTIONS", options_text.c_str(), 1);
    // From here on a successful execv stops the child with SIGTRAP, the stop that Traced waits for
    // first.
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(126);
  }
  // The pointers lead into the strings of arguments, which stay alive until execv replaces the
  // process.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// A started game: its process and the read ends of its two output pipes.
struct StartedGame {
  pid_t pid = -1;
  int screen_fd = -1;
  int errors_fd = -1;
};

StartedGame StartGame(const std::filesystem::path& folder, const GameOptions& options, Pipe* release, bool traced) {
  // Both pipes close all their ends in the parent on return. The write ends must go, because
  // DrainOutput sees the end of a pipe only when no process holds it open for writing.
  Pipe screen;
  Pipe errors;
  if (options.as_ordinary_user && RunningAsRoot()) {
    // The game opens /dev/stdout again, which checks the pipe's owner.
    if (::fchown(screen.Write(), kNobody, kNoGroup) != 0) throw std::runtime_error("cannot give the pipe away");
  }
  // Built before the fork, so that a copy of the program is made in the parent and shared by later
  // games.
  const std::vector<std::string> arguments = Arguments(folder, options);
  StartedGame game;
  game.pid = ::fork();
  if (game.pid < 0) throw std::runtime_error("fork failed");
  if (game.pid == 0) ExecGame(arguments, options, screen.Write(), errors.Write(), release, traced);
  // Duplicates outlive the Pipe objects; whoever holds the StartedGame must drain it, which closes
  // them.
  game.screen_fd = ::fcntl(screen.Read(), F_DUPFD_CLOEXEC, 0);
  game.errors_fd = ::fcntl(errors.Read(), F_DUPFD_CLOEXEC, 0);
  return game;
}

// Reads both pipes to their ends (a process that writes much to one of them is not blocked).
void DrainOutput(StartedGame& game, GameOutcome& outcome) {
  std::array<pollfd, 2> fds{{{game.screen_fd, POLLIN, 0}, {game.errors_fd, POLLIN, 0}}};
  std::array<std::string*, 2> into{&outcome.screen, &outcome.errors};
  int open = 2;
  while (open > 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // Any event leads to a read, not just POLLIN: a writer that has gone may be reported as a
      // hang-up alone, and the read then returns 0.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      std::array<char, 65536> buffer{};
      const ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
      if (got > 0) {
        into[i]->append(buffer.data(), static_cast<std::size_t>(got));
      } else {
        ::close(fds[i].fd);
        // poll skips negative descriptors, so a finished pipe stays in the array without waking
        // the loop again.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

void RecordEnd(int status, GameOutcome& outcome) {
  // A process ends either by exiting or by a signal, so one of the two fields is set and the other
  // keeps its initial value.
  if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
}

GameOutcome Finish(StartedGame& game) {
  GameOutcome outcome;
  // Draining comes before waiting: a game blocked on a full pipe would never exit, and waitpid
  // would never return.
  DrainOutput(game, outcome);
  int status = 0;
  while (::waitpid(game.pid, &status, 0) < 0 && errno == EINTR) {
  }
  RecordEnd(status, outcome);
  return outcome;
}

#if defined(__x86_64__)
GameOutcome Traced(const std::filesystem::path& folder, const GameOptions& options, const CallWatcher& at_entry) {
  StartedGame game = StartGame(folder, options, nullptr, true);
  int status = 0;
  ::waitpid(game.pid, &status, 0);  // stopped at its exec
  ::ptrace(PTRACE_SETOPTIONS, game.pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  // PTRACE_O_TRACESYSGOOD adds 0x80 to the signal of a system-call stop: SIGTRAP is 5, so such a
  // stop shows 133 and cannot be taken for a real SIGTRAP.
  constexpr int kSyscallStop = SIGTRAP | 0x80;
  // Each system call stops the game twice, on entry and on return. The flag flips at those stops
  // alone; flipping it at a signal stop would swap the two from then on.
  bool entering = true;
  std::size_t index = 0;
  int pass_signal = 0;
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, game.pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass_signal)));
    pass_signal = 0;
    if (::waitpid(game.pid, &status, 0) < 0) break;
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    if (WSTOPSIG(status) != kSyscallStop) {
      // A signal that stopped the game is delivered when it next resumes, so that it acts as it
      // would untraced. SIGTRAP is held back.
      pass_signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
      continue;
    }
    if (entering) {
      user_regs_struct registers{};
      ::ptrace(PTRACE_GETREGS, game.pid, nullptr, &registers);
      // orig_rax keeps the call's number, while rax is used for the result; rdi, rsi and rdx carry
      // the first three arguments.
      const SystemCall call{static_cast<long>(registers.orig_rax), {registers.rdi, registers.rsi, registers.rdx}};
      // The index counts entries from 0. When the watcher returns true, the game is killed before
      // this call is carried out, and the outcome then records SIGKILL as its signal.
      if (at_entry(index++, call)) {
        ::kill(game.pid, SIGKILL);
        ::waitpid(game.pid, &status, 0);
        break;
      }
    }
    entering = !entering;
  }
  GameOutcome outcome;
  DrainOutput(game, outcome);
  RecordEnd(status, outcome);
  return outcome;
}
#endif

}  // namespace

uid_t OrdinaryUser() { return RunningAsRoot() ? kNobody : ::geteuid(); }

void GiveToOrdinaryUser(const std::filesystem::path& folder) {
  if (!RunningAsRoot()) return;
  // The folder is changed separately because the iterator yields only what is inside it. lchown
  // changes a symbolic link itself and not the file it points to.
  if (::lchown(folder.c_str(), kNobody, kNoGroup) != 0)
    throw std::runtime_error("cannot give " + folder.string() + " away");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (::lchown(entry.path().c_str(), kNobody, kNoGroup) != 0)
      throw std::runtime_error("cannot give " + entry.path().string() + " away");
  }
}

void BecomeOrdinaryUser() {
  // The order matters: once setuid has given up root, the groups can no longer be changed. A
  // failure ends the process, and success cannot be undone, so this belongs in a forked child.
  if (RunningAsRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0))
    ::_exit(126);
}

GameOutcome RunGameProcess(const std::filesystem::path& folder, const GameOptions& options) {
  StartedGame game = StartGame(folder, options, nullptr, false);
  return Finish(game);
}

bool TracingAvailable() {
#if defined(__x86_64__)
  // A throwaway child tries the request, so the test process itself never becomes traced. Its exit
  // status 0 means that tracing was allowed.
  const pid_t child = ::fork();
  if (child == 0) {
    ::_exit(::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
  return false;
#endif
}

GameOutcome RunGameProcessTraced(const std::filesystem::path& folder, const GameOptions& options,
                                 const CallWatcher& at_call) {
#if defined(__x86_64__)
  return Traced(folder, options, at_call);
#else
  (void)at_call;
  // Without tracing support the game runs to its end and the watcher is never called.
  return RunGameProcess(folder, options);
#endif
}

struct BackgroundGame::Process {
  StartedGame game;
  // Set by the first Finish, and returned by later calls.
  std::optional<GameOutcome> outcome;
  // Set by EndsWithin when it has collected the child, which can be waited for only once; Finish
  // then uses this value.
  std::optional<int> status;
};

BackgroundGame::BackgroundGame(const std::filesystem::path& folder, const GameOptions& options)
    : process_(std::make_unique<Process>()) {
  process_->game = StartGame(folder, options, nullptr, false);
}

// Waits for the game to end by itself and does not kill it.
BackgroundGame::~BackgroundGame() { Finish(); }

bool BackgroundGame::EndsWithin(double seconds) {
  constexpr int kPollMicroseconds = 10000;
  // The child is checked before each sleep, so 0 seconds still means one check, and 0.02 means
  // three checks with two sleeps between them. Only the sleeps count towards the time.
  for (double waited_s = 0; !process_->status; waited_s += kPollMicroseconds / 1e6) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the game is still running.
    if (::waitpid(process_->game.pid, &status, WNOHANG) == process_->game.pid) process_->status = status;
    if (process_->status || waited_s >= seconds) break;
    ::usleep(kPollMicroseconds);
  }
  return process_->status.has_value();
}

GameOutcome BackgroundGame::Finish() {
  // The descriptors are closed and the child is collected after the first call, so a repeat, such
  // as the destructor's, must not go through them again.
  if (process_->outcome) return *process_->outcome;
  GameOutcome outcome;
  DrainOutput(process_->game, outcome);
  int status = 0;
  if (process_->status) {
    status = *process_->status;
  } else {
    while (::waitpid(process_->game.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  RecordEnd(status, outcome);
  process_->outcome = outcome;
  return outcome;
}

std::vector<GameOutcome> RunGameProcessesAtOnce(const std::filesystem::path& folder,
                                                const std::vector<GameOptions>& games) {
  Pipe release;
  std::vector<StartedGame> started;
  for (const GameOptions& options : games) started.push_back(StartGame(folder, options, &release, false));
  // Every child waits for the end of this pipe: closing it lets them all go at once.
  release.CloseWrite();
  std::vector<GameOutcome> outcomes;
  // Outcomes follow the order of the given games, whichever ends first.
  for (StartedGame& game : started) outcomes.push_back(Finish(game));
  return outcomes;
}

}  // namespace gibbetry::testing_support
