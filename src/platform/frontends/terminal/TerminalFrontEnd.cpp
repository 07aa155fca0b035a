// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/terminal/TerminalFrontEnd.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProgramControl.h"
#include "platform/frontends/FramePacing.h"
#include "platform/frontends/terminal/BlockGraphics.h"
#include "platform/frontends/terminal/ColourMode.h"
#include "platform/frontends/terminal/FrameWriter.h"
#include "platform/frontends/terminal/InputDecoder.h"
#include "platform/frontends/terminal/JobWatch.h"
#include "platform/frontends/terminal/TerminalFrame.h"
#include "platform/frontends/terminal/TerminalGuard.h"
#include "platform/speaker/Speaker.h"

namespace gibbetry {

namespace {

using terminal::InputEvent;

// How long a lone Esc waits for the rest of an escape sequence: terminals send a sequence in one
// piece, and even over a slow link its bytes come well within this.
constexpr double kEscapeWait_s = 0.08;
// A terminal taken back by another process group sends no byte and no signal. Once a process
// whose end allows that has ended, or where they cannot be watched, a wait looks this often
// whether the terminal is still the game's.
constexpr double kOwnerCheckInterval_s = 0.25;

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, 100);
      continue;
    }
    if (written <= 0) return;  // the terminal has gone; the input side will notice and stop
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string TooSmallMessage(const terminal::TerminalSize& size) {
  return "\x1b[0m\x1b[?25l\x1b[2J\x1b[1;1HGibbetry needs a terminal\x1b[2;1Hof at least 80 x 25.\x1b[3;1HThis one is " +
         std::to_string(size.columns) + " x " + std::to_string(size.rows) + ".\x1b[4;1HPlease make it larger.";
}

class TerminalFrontEnd final : public FrontEnd {
 public:
  explicit TerminalFrontEnd(const FrontEndOptions& options)
      : writer_(terminal::DetectColourMode(Environment("COLORTERM"), Environment("TERM"))),
        block_style_(terminal::DetectBlockStyle(Environment("GIBBETRY_BLOCKS"), Environment("TERM"))) {
    // The notes are played by a helper process, so that the sound library and the libraries
    // under it never load here: a game in a terminal stays its size after its first tune.
    speaker_ = OpenSeparateSpeaker(pacing_.Clock(), options.mute);
    Relayout();
  }

  double NowSeconds() override { return pacing_.NowSeconds(); }

  void PollInput(InputSink& sink) override {
    StopUnlessOurs();
    ServeRedrawRequest();
    PresentIfDue();
    if (Readable(0)) ReadBytes();
    Deliver(sink);
  }

  void WaitForInput(std::optional<double> deadline_s, InputSink& sink) override {
    for (;;) {
      StopUnlessOurs();
      ServeRedrawRequest();
      PresentIfDue();
      const double now_s = NowSeconds();
      if (deadline_s && now_s >= *deadline_s) return;
      double wake_s = deadline_s.value_or(INFINITY);
      if (!job_watch_.Watching()) wake_s = std::min(wake_s, now_s + kOwnerCheckInterval_s);
      if (decoder_.HasPending()) wake_s = std::min(wake_s, last_byte_s_ + kEscapeWait_s);
      if (PresentWaiting()) wake_s = std::min(wake_s, pacing_.NextFrame_s());
      if (Readable(TimeoutMs(wake_s - now_s))) ReadBytes();
      if (Deliver(sink)) return;
    }
  }

  void ScreenChanged(const ScreenView& view) override {
    view_.emplace(view);
    pacing_.AskForFrame();
    PresentIfDue();
  }

  void PlayNote(const ScheduledNote& note) override { speaker_->Play(note); }
  void Silence() override { speaker_->Silence(); }

  void ProgramFinished(const ScreenView& view) override {
    guard_.Release();
    // A terminal that is no longer the game's gets only its own screen back.
    if (!lost_) WriteAll(terminal::ShownText(view));
  }

 private:
  // Milliseconds for poll: -1 waits without limit; a wait under a millisecond still sleeps one.
  static int TimeoutMs(double seconds) {
    if (std::isinf(seconds)) return -1;
    return static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 1.0, 3600000.0));
  }

  // The terminal has gone, or was taken by another process group: the game ends and gives it
  // back.
  [[noreturn]] void TerminalLost() {
    lost_ = true;
    throw RunStopped{0};
  }
  void StopUnlessOurs() {
    if (!guard_.StillOurs()) TerminalLost();
  }

  // Waits up to the timeout for a byte from the keyboard; a resize or resume wakes it too, and so
  // does the end of a watched process of the game's job.
  bool Readable(int timeout_ms) {
    std::array<pollfd, 3> watched = {pollfd{STDIN_FILENO, POLLIN, 0}, pollfd{guard_.WakeDescriptor(), POLLIN, 0},
                                     pollfd{job_watch_.Descriptor(), POLLIN, 0}};
    const int ready = poll(watched.data(), watched.size(), timeout_ms);
    if (ready <= 0) return false;
    if ((watched[2].revents & POLLIN) != 0) job_watch_.Stop();
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (watched[0].revents & POLLIN) == 0)
      TerminalLost();
    return (watched[0].revents & POLLIN) != 0;
  }

  void ReadBytes() {
    std::array<char, 4096> buffer{};
    const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // The end of input, or a terminal that has hung up: no key can come again.
    if (got <= 0) TerminalLost();
    last_byte_s_ = NowSeconds();
    decoder_.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)), events_);
  }

  // Hands over the keys decoded so far; true when there was any. Ctrl+C ends the run.
  bool Deliver(InputSink& sink) {
    if (decoder_.HasPending() && NowSeconds() >= last_byte_s_ + kEscapeWait_s) decoder_.Flush(events_);
    const bool any = !events_.empty();
    std::vector<InputEvent> events;
    events.swap(events_);
    for (const InputEvent& event : events) {
      if (event.kind == InputEvent::Kind::kInterrupt) throw RunStopped{0};
      sink.KeyPressed(event.key);
    }
    return any;
  }

  void ServeRedrawRequest() {
    if (guard_.TakeRedrawRequest()) Relayout();
  }

  // Measures the terminal and draws everything afresh (or asks for a larger terminal).
  void Relayout() {
    const terminal::TerminalSize size = guard_.Size();
    layout_ = terminal::ChooseLayout(size.columns, size.rows);
    writer_.Forget();
    if (!layout_) {
      WriteAll(TooSmallMessage(size));
      return;
    }
    if (view_) pacing_.AskForFrame();
    pacing_.NextFrameAtOnce();
  }

  // A changed screen waits for its frame; while the terminal is too small nothing is drawn.
  bool PresentWaiting() const { return pacing_.FrameAsked() && layout_ && view_; }

  void PresentIfDue() {
    if (!PresentWaiting()) return;
    const double now_s = NowSeconds();
    if (!pacing_.FrameDue(now_s)) return;
    pacing_.FrameShown(now_s);
    WriteAll(writer_.Update(terminal::ComposeFrame(*view_, layout_->scale, block_style_), *layout_));
  }

  // First, so that the terminal is taken before anything else can write to it or install
  // signal handlers, and given back last.
  terminal::TerminalGuard guard_;
  // Opened before the first wait, which looks at once whether the terminal is still the game's:
  // a shell that ended before it was watched is noticed so.
  terminal::JobWatch job_watch_;
  FramePacing pacing_;
  bool lost_ = false;  // the terminal has gone, or is no longer the game's
  terminal::InputDecoder decoder_;
  std::vector<InputEvent> events_;
  double last_byte_s_ = 0;
  terminal::FrameWriter writer_;
  terminal::BlockStyle block_style_;
  std::optional<terminal::FrameLayout> layout_;
  std::optional<ScreenView> view_;
  std::unique_ptr<Speaker> speaker_;
};

}  // namespace

std::unique_ptr<FrontEnd> CreateTerminalFrontEnd(const FrontEndOptions& options) {
  return std::make_unique<TerminalFrontEnd>(options);
}

}  // namespace gibbetry
