// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <vector>

#include "platform/frontends/headless/KeyScript.h"
#include "platform/machine/FrontEnd.h"

namespace gibbetry {

// No window, no sound device: a virtual clock that moves only while the program waits, the
// keys of a script pressed at their moments, and a log of every note played.
class HeadlessFrontEnd final : public FrontEnd {
 public:
  HeadlessFrontEnd(std::vector<ScriptEvent> events, double max_seconds);

  double NowSeconds() override { return now_s_; }
  // The time of day on the virtual clock, in nanoseconds since midnight, which it starts from:
  // a headless run never reads the wall clock.
  std::uint64_t TimeOfDay() const;
  void PollInput(InputSink& sink) override;
  // As on a real keyboard; once the script is used up, a program that only reads again ends the run.
  void WaitForInput(std::optional<double> deadline_s, InputSink& sink) override;
  void ScreenChanged(const ScreenView&) override {}
  void PlayNote(const ScheduledNote& note) override { notes_.push_back(note); }
  void Silence() override;
  void ProgramFinished(const ScreenView&) override {}

  const std::vector<ScheduledNote>& Notes() const { return notes_; }

 private:
  // Moves the clock to `time_s`, ending the run when that passes the bound on virtual time.
  void AdvanceTo(double time_s);
  bool DeliverDueKeys(InputSink& sink);
  bool ScriptUsedUp() const { return next_event_ == events_.size(); }

  std::vector<ScriptEvent> events_;
  std::size_t next_event_ = 0;
  double max_seconds_;
  double now_s_ = 0;
  std::vector<ScheduledNote> notes_;
};

}  // namespace gibbetry
