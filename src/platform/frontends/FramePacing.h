// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <chrono>
#include <functional>
#include <memory>

namespace gibbetry {

class Speaker;

// What a front end that runs in real time (the window, the terminal) keeps of time: a steady
// clock from its start, the build's speaker playing on that clock, and the gate that shows the
// screen at most once a frame, changes in between shown together.
class FramePacing {
 public:
  static constexpr double kFrame_s = 1.0 / 60;

  FramePacing() = default;

  double NowSeconds() const;
  // This clock for a speaker's notes' start times. A speaker may read it on its audio thread,
  // so it is a copy of the start, not this object.
  std::function<double()> Clock() const;
  // The build's speaker, with its notes' start times on this clock.
  std::unique_ptr<Speaker> OpenSpeaker(bool muted) const;

  // The screen has something new to show.
  void AskForFrame() { frame_asked_ = true; }
  bool FrameAsked() const { return frame_asked_; }
  // A frame is asked for and its frame's time has come.
  bool FrameDue(double now_s) const { return frame_asked_ && now_s >= next_frame_s_; }
  // When an asked frame may be shown.
  double NextFrame_s() const { return next_frame_s_; }
  // A frame was shown at `now_s`: the next waits a frame's time.
  void FrameShown(double now_s);
  // The next frame need not wait (the whole screen is to be drawn afresh).
  void NextFrameAtOnce() { next_frame_s_ = 0; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool frame_asked_ = false;
  double next_frame_s_ = 0;
};

}  // namespace gibbetry
