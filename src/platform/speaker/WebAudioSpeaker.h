// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <memory>

#include "platform/speaker/Speaker.h"

namespace gibbetry {

// What the web page's voice does, given by the page: a square wave through the window speaker's
// low-pass for each note, in Web Audio, on the page's clock (performance.now()). The page keeps
// the mute setting between visits, so it is the page's own.
struct WebAudioVoice {
  std::function<void(double start_s, double frequency_hz, double sounding_s)> play;
  std::function<void()> silence;
  std::function<void(bool muted)> set_muted;
  std::function<bool()> muted;
};

// The PC speaker of the web page, in place of OpenSpeaker's: its notes sound in `voice`.
std::unique_ptr<Speaker> OpenWebAudioSpeaker(WebAudioVoice voice);

}  // namespace gibbetry
