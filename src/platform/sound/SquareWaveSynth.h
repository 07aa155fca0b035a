// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <deque>
#include <span>

#include "platform/sound/NoteQueue.h"

namespace gibbetry {

// The PC speaker as a sound card hears it: a square wave at each note's pitch, placed on the
// sample whose time first reaches the note's start, and a gentle one-pole low-pass so that the
// edges do not sound harsh. Knows nothing of any audio library; the caller keeps it thread-safe.
class SquareWaveSynth {
 public:
  static constexpr double kAmplitude = 0.2;
  static constexpr double kCutoff_hz = 5000;
  // A buffer whose given start is this far from where the timeline has got to restarts the
  // timeline there (the first buffer, a device that stalled); smaller differences are followed
  // slowly, so that the jitter of the audio thread never moves a note by more than a sample.
  static constexpr double kResync_s = 0.05;
  static constexpr double kFollowRate = 0.02;

  explicit SquareWaveSynth(int sample_rate_hz);

  // Notes may arrive in any order; they play by start time.
  void Add(const ScheduledNote& note);
  // Drops every note, the one sounding too.
  void Clear();
  // Fills `out` with the samples that sound from about `start_s` on, on the notes' clock.
  void Render(std::span<float> out, double start_s);
  // Nothing left to play and the output has faded.
  bool Idle() const;

 private:
  float NextSample(double time_s);

  double sample_s_;
  double smoothing_;
  std::deque<ScheduledNote> notes_;
  bool timeline_started_ = false;
  double next_sample_s_ = 0;
  bool front_sounding_ = false;
  double phase_ = 0;  // in periods, 0 to 1
  double output_ = 0;
};

}  // namespace gibbetry
