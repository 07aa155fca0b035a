// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <memory>

#include "platform/sound/NoteQueue.h"

namespace gibbetry {

// The PC speaker of a front end that makes sound: it plays the machine's notes at their start
// times on the front end's clock.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Play(const ScheduledNote& note) = 0;
  // Stops the note sounding and drops those not yet played.
  virtual void Silence() = 0;
  // Muting lets the notes go on in time unheard, so that unmuting joins the tune where it is.
  virtual void SetMuted(bool muted) = 0;
  virtual bool Muted() const = 0;
};

// The speaker of this build: SDL audio, or none when the build has no sound library (the web
// page's Web Audio voice is made by its front end, OpenWebAudioSpeaker, and plays on the page's
// clock with the page's own mute). `now_s` is the clock of the notes' start times; it may be read
// on an audio thread, so it must be safe to call from there (a steady clock is). A missing sound
// device is reported once on stderr.
std::unique_ptr<Speaker> OpenSpeaker(std::function<double()> now_s, bool muted);

// The same speaker played by a helper process where its driver would load libraries of its own
// (SDL audio), so that this process stays its size; `now_s` is read on this thread only.
std::unique_ptr<Speaker> OpenSeparateSpeaker(std::function<double()> now_s, bool muted);

}  // namespace gibbetry
