// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/headless/HeadlessFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "platform/ProgramControl.h"

namespace gibbetry {

namespace {
// Runs a program against a clock that moves only in AdvanceTo, which WaitForInput calls to jump
// straight to the next script event or the deadline, whichever comes first. Keys due by then go to
// the sink, and notes that have sounded whole go to the listener. A run is ended by throwing
// RunStopped, so FinishNotes has to be called afterwards to hand on the notes still held.
constexpr int kMaxTimeExitStatus = 3;
constexpr double kSecondsPerDay = 86400;
constexpr double kNanosecondsPerSecond = 1e9;
}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(KeyScriptReader script, double max_seconds, NoteHeard heard)
    : script_(std::move(script)), next_event_(script_.Next()), max_seconds_(max_seconds), heard_(std::move(heard)) {}

std::uint64_t HeadlessFrontEnd::TimeOfDay() const {
  // The day wraps before scaling: a clock of 86401.5 s gives 1500000000.
  return static_cast<std::uint64_t>(std::llround(std::fmod(now_s_, kSecondsPerDay) * kNanosecondsPerSecond));
}

bool HeadlessFrontEnd::DeliverDueKeys(InputSink& sink) {
  bool delivered = false;
  // A stop event also ends this loop, so polling never passes it; only WaitForInput acts on it.
  while (next_event_ && next_event_->kind == ScriptEvent::Kind::kKey && next_event_->time_s <= now_s_) {
    const KeyPress key = next_event_->key;
    next_event_ = script_.Next();
    sink.KeyPressed(key);
    delivered = true;
  }
  return delivered;
}

void HeadlessFrontEnd::PollInput(InputSink& sink) { DeliverDueKeys(sink); }

void HeadlessFrontEnd::AdvanceTo(double time_s) {
  if (time_s > max_seconds_) {
    // The clock is left exactly on the bound, not at the time asked for.
    now_s_ = max_seconds_;
    throw RunStopped{kMaxTimeExitStatus};
  }
  // A deadline already past leaves the clock where it is.
  now_s_ = std::max(now_s_, time_s);
  HandOnSoundedNotes();
}

void HeadlessFrontEnd::WaitForInput(std::optional<double> deadline_s, InputSink& sink) {
  if (DeliverDueKeys(sink)) return;
  if (ScriptUsedUp()) {
    // The script is used up: a wait without limit can never end.
    if (!deadline_s) throw RunStopped{0};
    AdvanceTo(*deadline_s);
    return;
  }
  const ScriptEvent next = *next_event_;
  if (deadline_s && *deadline_s < next.time_s) {
    AdvanceTo(*deadline_s);
    return;
  }
  AdvanceTo(next.time_s);
  if (next.kind == ScriptEvent::Kind::kStop) throw RunStopped{0};
  DeliverDueKeys(sink);
}

void HeadlessFrontEnd::PlayNote(const ScheduledNote& note) {
  held_notes_.push_back(note);
  HandOnSoundedNotes();
}

void HeadlessFrontEnd::HandOnSoundedNotes() {
  // The strict comparison keeps a note that starts at this very moment, even one of no length, so
  // that Silence can still remove it.
  while (!held_notes_.empty() && held_notes_.front().start_s < now_s_ &&
         now_s_ - held_notes_.front().start_s >= held_notes_.front().sounding_s) {
    if (heard_) heard_(held_notes_.front());
    held_notes_.pop_front();
  }
}

void HeadlessFrontEnd::Silence() {
  // Notes that had not begun are never heard; the one sounding is cut short.
  std::erase_if(held_notes_, [&](const ScheduledNote& note) { return note.start_s >= now_s_; });
  // A note begun at 2.0 s for 1 s and silenced at 2.25 s is cut to 0.25 s, which makes it count as
  // sounded whole in the call below.
  for (ScheduledNote& note : held_notes_) note.sounding_s = std::min(note.sounding_s, now_s_ - note.start_s);
  HandOnSoundedNotes();
}

void HeadlessFrontEnd::FinishNotes() {
  if (heard_)
    for (const ScheduledNote& note : held_notes_) heard_(note);
  held_notes_.clear();
}

}  // namespace gibbetry
