// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <deque>
#include <functional>
#include <optional>

#include "platform/frontends/headless/KeyScript.h"
#include "platform/machine/FrontEnd.h"

namespace gibbetry {

// Takes each note played, once nothing can change it any more; none drops the notes.
using NoteHeard = std::function<void(const ScheduledNote&)>;

// No window, no sound device: a virtual clock that moves only while the program waits, the
// keys of a script pressed at their moments, and every note played handed on as it was heard.
// The script is read as the clock reaches its keys, and a note is held only until it has
// sounded, so that a run of any length takes the same memory.
class HeadlessFrontEnd final : public FrontEnd {
 public:
  HeadlessFrontEnd(KeyScriptReader script, double max_seconds, NoteHeard heard);

  double NowSeconds() override { return now_s_; }
  // The time of day on the virtual clock, in nanoseconds since midnight, which it starts from:
  // a headless run never reads the wall clock.
  std::uint64_t TimeOfDay() const;
  void PollInput(InputSink& sink) override;
  // As on a real keyboard; once the script is used up, a program that only reads again ends the run.
  void WaitForInput(std::optional<double> deadline_s, InputSink& sink) override;
  void ScreenChanged(const ScreenView&) override {}
  void PlayNote(const ScheduledNote& note) override;
  void Silence() override;
  void ProgramFinished(const ScreenView&) override {}

  // Hands on the notes still held, as they stand at the end of the run.
  void FinishNotes();

 private:
  // Moves the clock to `time_s`, ending the run when that passes the bound on virtual time.
  void AdvanceTo(double time_s);
  bool DeliverDueKeys(InputSink& sink);
  bool ScriptUsedUp() const { return !next_event_; }
  // Hands on the held notes that have sounded whole, which a silence leaves as they are.
  void HandOnSoundedNotes();

  KeyScriptReader script_;
  std::optional<ScriptEvent> next_event_;
  double max_seconds_;
  double now_s_ = 0;
  std::deque<ScheduledNote> held_notes_;
  NoteHeard heard_;
};

}  // namespace gibbetry
