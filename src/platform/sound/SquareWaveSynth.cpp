// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/SquareWaveSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gibbetry {

namespace {
// Below this the filter's tail is inaudible and rendering can stop.
constexpr double kSilentLevel = 1e-6;
}  // namespace

// The smoothing is the share of the gap to the target level closed per sample: at 44100 Hz, 1 -
// exp(-2 pi * 5000 / 44100) is about 0.51.
SquareWaveSynth::SquareWaveSynth(int sample_rate_hz)
    : sample_s_(1.0 / sample_rate_hz),
      smoothing_(1.0 - std::exp(-2.0 * std::numbers::pi * kCutoff_hz / sample_rate_hz)) {}

void SquareWaveSynth::Add(const ScheduledNote& note) {
  // Searching for the first later start keeps notes with equal starts in order of arrival.
  const auto later =
      std::upper_bound(notes_.begin(), notes_.end(), note.start_s,
                       [](double start_s, const ScheduledNote& queued) { return start_s < queued.start_s; });
  // A note placed before the one already sounding takes over from it.
  if (later == notes_.begin()) front_sounding_ = false;
  notes_.insert(later, note);
}

// The filter's output is left alone, so the sound fades instead of jumping to zero, and Idle stays
// false until it has faded.
void SquareWaveSynth::Clear() {
  notes_.clear();
  front_sounding_ = false;
}

bool SquareWaveSynth::Idle() const { return notes_.empty() && std::abs(output_) < kSilentLevel; }

void SquareWaveSynth::Render(std::span<float> out, double start_s) {
  if (!timeline_started_ || std::abs(start_s - next_sample_s_) > kResync_s) {
    next_sample_s_ = start_s;
    timeline_started_ = true;
  } else {
    // A buffer 10 ms off shifts the timeline by only 2% of that, 0.2 ms.
    next_sample_s_ += (start_s - next_sample_s_) * kFollowRate;
  }
  if (Idle()) {
    std::fill(out.begin(), out.end(), 0.0f);
  } else {
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = NextSample(next_sample_s_ + static_cast<double>(i) * sample_s_);
  }
  next_sample_s_ += static_cast<double>(out.size()) * sample_s_;
}

float SquareWaveSynth::NextSample(double time_s) {
  // Several short notes may end between two samples, hence the loop; resetting the flag makes the
  // next note start a fresh period.
  while (!notes_.empty() && notes_.front().start_s + notes_.front().sounding_s <= time_s) {
    notes_.pop_front();
    front_sounding_ = false;
  }
  double level = 0;
  if (!notes_.empty() && notes_.front().start_s <= time_s) {
    const ScheduledNote& note = notes_.front();
    if (!front_sounding_) {
      // Every note starts at the beginning of a period, as the speaker's timer did.
      phase_ = 0;
      front_sounding_ = true;
    }
    if (note.frequency_hz > 0) {
      level = phase_ < 0.5 ? kAmplitude : -kAmplitude;
      phase_ += note.frequency_hz * sample_s_;
      // Keeps only the fraction: 0.995 + 0.01 becomes 0.005, so the remainder carries into the
      // next period and the pitch holds.
      phase_ -= std::floor(phase_);
    }
  }
  output_ += (level - output_) * smoothing_;
  return static_cast<float>(output_);
}

}  // namespace gibbetry
