// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/FramePacing.h"

#include "platform/speaker/Speaker.h"

namespace gibbetry {

namespace {
// Measures time in seconds from a fixed start and spaces out frames.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

double FramePacing::NowSeconds() const { return SecondsSince(start_); }

std::function<double()> FramePacing::Clock() const {
  return [start = start_] { return SecondsSince(start); };
}

// Qualified, since the member's own name hides the free function.
std::unique_ptr<Speaker> FramePacing::OpenSpeaker(bool muted) const { return gibbetry::OpenSpeaker(Clock(), muted); }

// Counts from when the frame was shown, so a late frame causes no burst of catching up.
void FramePacing::FrameShown(double now_s) {
  frame_asked_ = false;
  next_frame_s_ = now_s + kFrame_s;
}

}  // namespace gibbetry
