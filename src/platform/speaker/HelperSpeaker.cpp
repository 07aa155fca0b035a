// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/speaker/HelperSpeaker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/text/UserMessage.h"

extern char** environ;

namespace gibbetry {

namespace {
constexpr const char* kHelperName = "gibbetry-speaker";
// At the game's end a helper has this long to close its device and go.
constexpr auto kEndWait = std::chrono::milliseconds(500);
}  // namespace

HelperSpeaker::HelperSpeaker(std::string helper, std::function<double()> now_s, bool muted, double stay_s)
    : helper_path_(std::move(helper)), now_s_(std::move(now_s)), muted_(muted), stay_s_(stay_s) {
  // Started now, the helper has loaded the sound library by the first note.
  if (!muted_) Start(now_s_(), true);
}

HelperSpeaker::~HelperSpeaker() {
  LetGo();
  Reap(true);
}

bool HelperSpeaker::Running(double now_s) {
  if (socket_ >= 0 && now_s >= needed_until_s_) LetGo();
  return socket_ >= 0;
}

bool HelperSpeaker::Start(double now_s, bool quietly) {
  Reap(false);
  if (gave_up_) return false;
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
    if (quietly) return false;
    TellUser(std::string("no sound: cannot talk to the sound helper: ") + std::strerror(errno));
    gave_up_ = true;
    return false;
  }
  // The helper reads the notes on its standard input, keeps the game's standard error for its
  // "no sound" line, and holds none of the game's other files (nor their locks).
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
  // Nor the signals the game may be holding back at this moment.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  std::string name = kHelperName;
  std::string stay = std::to_string(stay_s_);
  char* arguments[] = {name.data(), stay.data(), nullptr};
  pid_t helper = 0;
  const int failed = posix_spawn(&helper, helper_path_.c_str(), &files, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  close(ends[1]);
  if (failed != 0) {
    close(ends[0]);
    if (quietly) return false;
    TellUser("no sound: the sound needs its helper " + helper_path_ + ": " + std::strerror(failed));
    gave_up_ = true;
    return false;
  }
  socket_ = ends[0];
  helper_ = helper;
  needed_until_s_ = now_s + stay_s_;
  return Send(muted_ ? SpeakerMessage::Kind::kMute : SpeakerMessage::Kind::kUnmute);
}

bool HelperSpeaker::Send(SpeakerMessage::Kind kind, const ScheduledNote& note) {
  SpeakerMessage message;
  message.kind = kind;
  message.start_s = SteadySeconds() + (note.start_s - now_s_());
  message.frequency_hz = note.frequency_hz;
  message.sounding_s = note.sounding_s;
  // A helper too busy to read its messages (or a system short of buffers) loses one rather than
  // hold the game up.
  if (send(socket_, &message, sizeof message, MSG_NOSIGNAL | MSG_DONTWAIT) >= 0) return true;
  if (errno != EPIPE && errno != ECONNRESET && errno != ENOTCONN) return true;
  // Its end of the socket is closed: it has ended, or is ending.
  close(socket_);
  socket_ = -1;
  int status = 0;
  while (waitpid(helper_, &status, 0) < 0 && errno == EINTR) {
  }
  Ended(status);
  helper_ = 0;
  return false;
}

void HelperSpeaker::LetGo() {
  if (socket_ < 0) return;
  // Closing the socket ends the helper at once if it has not ended by itself.
  close(socket_);
  socket_ = -1;
  let_go_.push_back(helper_);
  helper_ = 0;
}

void HelperSpeaker::Reap(bool wait) {
  const auto deadline = std::chrono::steady_clock::now() + kEndWait;
  std::erase_if(let_go_, [&](pid_t helper) {
    for (;;) {
      int status = 0;
      const pid_t reaped = waitpid(helper, &status, WNOHANG);
      if (reaped == helper) {
        // At the game's end a helper may have been ended with it (a hang-up reaches both).
        if (!wait) Ended(status);
        return true;
      }
      if (reaped < 0) return errno != EINTR;
      if (!wait || std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
}

void HelperSpeaker::Ended(int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  if (gave_up_) return;
  gave_up_ = true;
  // A helper that found no sound has said so itself.
  if (WIFEXITED(status) && WEXITSTATUS(status) == kSpeakerHelperFoundNoSound) return;
  TellUser("no sound: the sound helper " + helper_path_ + " ended " +
           (WIFSIGNALED(status) ? std::string("by signal ") + std::to_string(WTERMSIG(status))
                                : "with status " + std::to_string(WEXITSTATUS(status))));
}

void HelperSpeaker::Play(const ScheduledNote& note) {
  if (gave_up_) return;
  const double now_s = now_s_();
  if (!Running(now_s) && !Start(now_s)) return;
  // A helper that ended by itself just now: the note goes to a new one.
  if (!Send(SpeakerMessage::Kind::kPlay, note) && !(Start(now_s) && Send(SpeakerMessage::Kind::kPlay, note))) return;
  needed_until_s_ = std::max(needed_until_s_, note.start_s + note.sounding_s + stay_s_);
}

void HelperSpeaker::Silence() {
  const double now_s = now_s_();
  if (!Running(now_s) || !Send(SpeakerMessage::Kind::kSilence)) return;
  needed_until_s_ = std::min(needed_until_s_, now_s + stay_s_);
}

void HelperSpeaker::SetMuted(bool muted) {
  muted_ = muted;
  if (Running(now_s_())) Send(muted ? SpeakerMessage::Kind::kMute : SpeakerMessage::Kind::kUnmute);
}

std::string SpeakerHelperPath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return kHelperName;
  // Beside the program in the build tree; where the install layout puts it once installed.
  const std::filesystem::path beside = program.parent_path() / kHelperName;
  if (std::filesystem::exists(beside, error)) return beside.string();
  return (program.parent_path() / GIBBETRY_SPEAKER_HELPER_FROM_PROGRAM / kHelperName).lexically_normal().string();
}

std::unique_ptr<Speaker> OpenSeparateSpeaker(std::function<double()> now_s, bool muted) {
  return std::make_unique<HelperSpeaker>(SpeakerHelperPath(), std::move(now_s), muted);
}

}  // namespace gibbetry
