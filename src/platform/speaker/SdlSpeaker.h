#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/sound/NoteQueue.h"
#include "platform/sound/SquareWaveSynth.h"
#include "platform/speaker/Speaker.h"

namespace gibbetry {

// The PC speaker through SDL audio, usable without a window. Notes are placed by their start
// times on the caller's clock; an audio callback renders them on SDL's audio thread. When no
// audio device can be opened the speaker says so once on stderr and stays silent.
class SdlSpeaker final : public Speaker {
 public:
  // `now_s` is the clock of the notes' start times. It is read on the audio thread, so it must
  // be safe to call from there (a steady clock is).
  SdlSpeaker(std::function<double()> now_s, bool muted);
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void Play(const ScheduledNote& note) override;
  void Silence() override;
  void SetMuted(bool muted) override { muted_ = muted; }
  bool Muted() const override { return muted_; }
  bool HasDevice() const { return device_ != 0; }

 private:
  static void FillBuffer(void* speaker, std::uint8_t* stream, int length_bytes);

  std::function<double()> now_s_;
  std::atomic<bool> muted_;
  std::uint32_t device_ = 0;
  double buffer_s_ = 0;
  // Created once the device's sample rate is known; guarded by the device's lock.
  std::optional<SquareWaveSynth> synth_;
};

}  // namespace gibbetry
