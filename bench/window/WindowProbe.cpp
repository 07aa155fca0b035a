// SPDX-License-Identifier: GPL-2.0-or-later
// The game in its window, timed from inside: how long after the process started the first
// frame was on the screen, and for every key how long after it arrived the next frame was.
// Usage: gibbetry_window_probe STARTED_US [GAME OPTION]...
//   STARTED_US: the wall-clock moment the process was started, in microseconds since 1970
//   (bash: ${EPOCHREALTIME/./}); the game options are those of gibbetry (--dir, --seed, ...).
// Prints "first frame: MS ms" once and "key to frame: MS ms" for every key on stderr.
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/RunGame.h"
#include "platform/frontends/window/WindowFrontEnd.h"
#include "platform/machine/Machine.h"
#include "platform/machine/ProgramRunner.h"

namespace gibbetry {
namespace {

// Passes everything to the window front end, noting when each key was handed to the machine.
class KeyTimingFrontEnd final : public FrontEnd, private InputSink {
 public:
  KeyTimingFrontEnd(WindowFrontEnd& window, long long started_us) : window_(window), started_us_(started_us) {
    window_.ObservePresents([this](double now_s) { FrameShown(now_s); });
  }

  double NowSeconds() override { return window_.NowSeconds(); }
  void PollInput(InputSink& sink) override { Relay(sink, [&] { window_.PollInput(*this); }); }
  void WaitForInput(std::optional<double> deadline_s, InputSink& sink) override {
    Relay(sink, [&] { window_.WaitForInput(deadline_s, *this); });
  }
  void ScreenChanged(const ScreenView& view) override { window_.ScreenChanged(view); }
  void PlayNote(const ScheduledNote& note) override { window_.PlayNote(note); }
  void Silence() override { window_.Silence(); }
  void ProgramFinished(const ScreenView& view) override { window_.ProgramFinished(view); }

 private:
  template <class Read>
  void Relay(InputSink& sink, Read read) {
    sink_ = &sink;
    read();
    sink_ = nullptr;
  }
  void KeyPressed(KeyPress key) override {
    if (!key_arrived_s_) key_arrived_s_ = window_.NowSeconds();
    if (sink_) sink_->KeyPressed(key);
  }
  void FrameShown(double now_s) {
    if (!first_frame_shown_) {
      first_frame_shown_ = true;
      const auto now_us = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::system_clock::now().time_since_epoch()).count();
      std::fprintf(stderr, "first frame: %.1f ms\n", static_cast<double>(now_us - started_us_) / 1000.0);
    }
    if (key_arrived_s_) std::fprintf(stderr, "key to frame: %.2f ms\n", (now_s - *key_arrived_s_) * 1000.0);
    key_arrived_s_.reset();
  }

  WindowFrontEnd& window_;
  long long started_us_;
  InputSink* sink_ = nullptr;
  std::optional<double> key_arrived_s_;
  bool first_frame_shown_ = false;
};

}  // namespace
}  // namespace gibbetry

int main(int argc, char** argv) {
  using namespace gibbetry;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s STARTED_US [GAME OPTION]...\n", argv[0]);
    return 2;
  }
  try {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 2, argv + argc));
    WindowFrontEnd window(line.front_end);
    KeyTimingFrontEnd front_end(window, std::stoll(argv[1]));
    Machine machine(front_end, MachineSettings{line.folder, line.seed, {}});
    return RunProgram(machine, front_end, [](ConsoleServices& console, DeviceServices& devices) { RunGame(console, devices); });
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "gibbetry_window_probe: %s\n", failure.what());
    return 1;
  }
}
