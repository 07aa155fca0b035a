#include "platform/backends/sdl/SdlSpeaker.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <span>

namespace gibbetry {

namespace {
constexpr int kSampleRate_hz = 48000;
// About 11 ms: short enough for a note to start on time, long enough not to wake often.
constexpr Uint16 kBufferFrames = 512;
}  // namespace

SdlSpeaker::SdlSpeaker(std::function<double()> now_s, bool muted) : now_s_(std::move(now_s)), muted_(muted) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "gibbetry: no sound: " << SDL_GetError() << '\n';
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate_hz;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlSpeaker::FillBuffer;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // SDL converts to whatever the device takes, so the callback always sees mono floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    std::cerr << "gibbetry: no sound: " << SDL_GetError() << '\n';
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  buffer_s_ = static_cast<double>(obtained.samples) / obtained.freq;
  synth_.emplace(obtained.freq);
  SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::Play(const ScheduledNote& note) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  synth_->Add(note);
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::Silence() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  synth_->Clear();
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::FillBuffer(void* speaker, std::uint8_t* stream, int length_bytes) {
  auto& self = *static_cast<SdlSpeaker*>(speaker);
  const std::span<float> samples(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length_bytes) / sizeof(float));
  // The buffer asked for now sounds after the one playing; counting it from one buffer back
  // lets a note that starts "now" sound whole, a buffer late, instead of losing its beginning.
  self.synth_->Render(samples, self.now_s_() - self.buffer_s_);
  if (self.muted_) std::fill(samples.begin(), samples.end(), 0.0f);
}

}  // namespace gibbetry
