// SPDX-License-Identifier: GPL-2.0-or-later
#include <emscripten.h>

#include "platform/speaker/Speaker.h"

// The page's side is the Speaker class of the browser page's script (frontends/browser/page):
// a square wave through the window speaker's low-pass for each note, in Web Audio.
EM_JS(void, web_audio_play, (double start_s, double frequency_hz, double sounding_s),
      { GibbetryPage.speaker.play(start_s, frequency_hz, sounding_s); });
EM_JS(void, web_audio_silence, (), { GibbetryPage.speaker.silence(); });
EM_JS(void, web_audio_set_muted, (int muted), { GibbetryPage.setMuted(muted !== 0); });
EM_JS(int, web_audio_muted, (), { return GibbetryPage.speaker.muted ? 1 : 0; });

namespace gibbetry {

namespace {

// The PC speaker of the browser edition. The notes' clock is the page's (performance.now()).
class WebAudioSpeaker final : public Speaker {
 public:
  void Play(const ScheduledNote& note) override { web_audio_play(note.start_s, note.frequency_hz, note.sounding_s); }
  void Silence() override { web_audio_silence(); }
  void SetMuted(bool muted) override { web_audio_set_muted(muted ? 1 : 0); }
  bool Muted() const override { return web_audio_muted() != 0; }
};

}  // namespace

// The page keeps the mute setting between visits, so `muted` is the page's own.
std::unique_ptr<Speaker> OpenSpeaker(std::function<double()>, bool) { return std::make_unique<WebAudioSpeaker>(); }

}  // namespace gibbetry
