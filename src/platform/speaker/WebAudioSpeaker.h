// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <memory>

#include "platform/speaker/Speaker.h"

namespace gibbetry {

// What the web page's voice does, given by the page (plain functions, the page's bridge's): a square wave through the
// window speaker's low-pass for each note, in Web Audio, on the page's clock (performance.now()). The page keeps the
// mute setting between visits, so it is the page's own.
struct WebAudioVoice {
  void (*play)(double start_s, double frequency_hz, double sounding_s);
  void (*silence)();
  void (*set_muted)(bool muted);
  bool (*muted)();
};

// The PC speaker of the web page, in place of OpenSpeaker's: its notes sound in `voice`.
std::unique_ptr<Speaker> OpenWebAudioSpeaker(WebAudioVoice voice);

}  // namespace gibbetry
