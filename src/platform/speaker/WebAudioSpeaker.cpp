// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/speaker/WebAudioSpeaker.h"

namespace gibbetry {

namespace {

// Passes each call straight to the page's functions and keeps no queue, clock or mute flag of its
// own, so Muted() asks the page each time.
class WebAudioSpeaker final : public Speaker {
 public:
  explicit WebAudioSpeaker(WebAudioVoice voice) : voice_(voice) {}
  void Play(const ScheduledNote& note) override { voice_.play(note.start_s, note.frequency_hz, note.sounding_s); }
  void Silence() override { voice_.silence(); }
  void SetMuted(bool muted) override { voice_.set_muted(muted); }
  bool Muted() const override { return voice_.muted(); }

 private:
  // Held by value; all four pointers must be set, since they are called directly.
  WebAudioVoice voice_;
};

}  // namespace

std::unique_ptr<Speaker> OpenWebAudioSpeaker(WebAudioVoice voice) { return std::make_unique<WebAudioSpeaker>(voice); }

}  // namespace gibbetry
