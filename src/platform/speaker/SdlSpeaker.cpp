// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/speaker/SdlSpeaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <span>

#include "platform/sdl/SdlLibrary.h"
#include "platform/text/PrintableText.h"

namespace gibbetry {

namespace {
constexpr int kSampleRate_hz = 48000;
// About 11 ms: short enough for a note to start on time, long enough not to wake often.
constexpr Uint16 kBufferFrames = 512;

// The sound libraries under SDL (ALSA above all) print screenfuls of their own on stderr when
// there is no sound card; a missing device deserves one line. This holds stderr shut while the
// device is looked for, and still lets that line through.
class StderrSilenced {
 public:
  StderrSilenced() : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int none = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && none >= 0) dup2(none, STDERR_FILENO);
    if (none >= 0) close(none);
  }
  ~StderrSilenced() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StderrSilenced(const StderrSilenced&) = delete;
  StderrSilenced& operator=(const StderrSilenced&) = delete;

  // The player's one line on a missing sound, made printable as every message is: SDL's words
  // may quote the environment (the name of the driver asked for).
  void Say(const std::string& message) const {
    const std::string text = UserMessageLine(message);
    // Nothing better can be done when stderr itself cannot be written.
    [[maybe_unused]] const ssize_t written = write(saved_ >= 0 ? saved_ : STDERR_FILENO, text.data(), text.size());
  }

 private:
  int saved_;
};
}  // namespace

SdlSpeaker::SdlSpeaker(std::function<double()> now_s, bool muted) : now_s_(std::move(now_s)), muted_(muted) {}

SdlSpeaker::~SdlSpeaker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (closer_.joinable()) closer_.join();
  if (device_ != 0) Sdl().CloseAudioDevice(device_);
  if (audio_started_) Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::string> SdlSpeaker::StartAudio() {
  if (audio_started_) return std::nullopt;
  if (const SdlLoad& sdl = LoadSdl(); !sdl.functions) return "the sound needs " + sdl.why_missing;
  if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) return SdlError();
  audio_started_ = true;
  return std::nullopt;
}

bool SdlSpeaker::OpenDevice() {
  if (device_ != 0) return true;
  if (gave_up_) return false;
  const StderrSilenced quiet;
  if (const std::optional<std::string> failure = StartAudio()) {
    quiet.Say("no sound: " + *failure);
    gave_up_ = true;
    return false;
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
  device_ = Sdl().OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    quiet.Say("no sound: " + SdlError());
    gave_up_ = true;
    return false;
  }
  buffer_s_ = static_cast<double>(obtained.samples) / obtained.freq;
  synth_.emplace(obtained.freq);
  Sdl().PauseAudioDevice(device_, 0);
  if (!closer_.joinable()) closer_ = std::thread(&SdlSpeaker::CloseWhenQuiet, this);
  return true;
}

void SdlSpeaker::AddToDevice(const ScheduledNote& note) {
  Sdl().LockAudioDevice(device_);
  synth_->Add(note);
  Sdl().UnlockAudioDevice(device_);
  close_at_s_ = std::max(close_at_s_, note.start_s + note.sounding_s + kTail_s);
}

void SdlSpeaker::CloseDevice() {
  Sdl().CloseAudioDevice(device_);
  device_ = 0;
  synth_.reset();
}

void SdlSpeaker::CloseWhenQuiet() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (device_ == 0) {
      changed_.wait(lock);
      continue;
    }
    const double left_s = close_at_s_ - now_s_();
    if (left_s <= 0) {
      CloseDevice();
      continue;
    }
    changed_.wait_for(lock, std::chrono::duration<double>(left_s));
  }
}

void SdlSpeaker::Prepare() {
  const std::lock_guard lock(mutex_);
  if (audio_started_ || gave_up_) return;
  const StderrSilenced quiet;
  StartAudio();  // a failure is met again, and told, at the first note
}

void SdlSpeaker::Play(const ScheduledNote& note) {
  {
    const std::lock_guard lock(mutex_);
    if (device_ == 0 && muted_) {
      const double now_s = now_s_();
      std::erase_if(unheard_, [now_s](const ScheduledNote& old) { return old.start_s + old.sounding_s <= now_s; });
      unheard_.push_back(note);
      return;
    }
    if (!OpenDevice()) return;
    AddToDevice(note);
  }
  changed_.notify_all();
}

void SdlSpeaker::Silence() {
  {
    const std::lock_guard lock(mutex_);
    unheard_.clear();
    if (device_ == 0) return;
    Sdl().LockAudioDevice(device_);
    synth_->Clear();
    Sdl().UnlockAudioDevice(device_);
    close_at_s_ = std::min(close_at_s_, now_s_() + kTail_s);
  }
  // The closer may be asleep until the end of the notes just dropped.
  changed_.notify_all();
}

void SdlSpeaker::SetMuted(bool muted) {
  {
    const std::lock_guard lock(mutex_);
    muted_ = muted;
    if (muted || unheard_.empty()) return;
    const double now_s = now_s_();
    std::vector<ScheduledNote> notes;
    notes.swap(unheard_);
    std::erase_if(notes, [now_s](const ScheduledNote& note) { return note.start_s + note.sounding_s <= now_s; });
    if (notes.empty() || !OpenDevice()) return;
    for (const ScheduledNote& note : notes) AddToDevice(note);
  }
  changed_.notify_all();
}

bool SdlSpeaker::HasDevice() const {
  const std::lock_guard lock(mutex_);
  return device_ != 0;
}

bool SdlSpeaker::GaveUp() const {
  const std::lock_guard lock(mutex_);
  return gave_up_;
}

void SdlSpeaker::FillBuffer(void* speaker, std::uint8_t* stream, int length_bytes) {
  auto& self = *static_cast<SdlSpeaker*>(speaker);
  const std::span<float> samples(reinterpret_cast<float*>(stream),
                                 static_cast<std::size_t>(length_bytes) / sizeof(float));
  // The buffer asked for now sounds after the one playing; counting it from one buffer back
  // lets a note that starts "now" sound whole, a buffer late, instead of losing its beginning.
  self.synth_->Render(samples, self.now_s_() - self.buffer_s_);
  if (self.muted_) std::fill(samples.begin(), samples.end(), 0.0f);
}

std::unique_ptr<Speaker> OpenSpeaker(std::function<double()> now_s, bool muted) {
  return std::make_unique<SdlSpeaker>(std::move(now_s), muted);
}

}  // namespace gibbetry
