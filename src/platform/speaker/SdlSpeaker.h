// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/NoteQueue.h"
#include "platform/sound/SquareWaveSynth.h"
#include "platform/speaker/Speaker.h"

namespace gibbetry {

// The PC speaker through SDL audio, usable without a window. Notes are placed by their start
// times on the caller's clock; an audio callback renders them on SDL's audio thread. SDL2 is
// loaded, the audio subsystem started and the device opened only when a note is to be heard, and
// the device is closed again once the notes have ended and kTail_s has passed, so that a game at
// rest keeps no audio thread awake. When SDL2 or an audio device is missing the speaker says so
// once on stderr and stays silent from then on.
class SdlSpeaker final : public Speaker {
 public:
  // How long the device stays open after the last note has ended: a tune's next note usually
  // comes within this, and then finds the device ready.
  static constexpr double kTail_s = 1.0;

  // `now_s` is the clock of the notes' start times. It is read on the audio thread, so it must
  // be safe to call from there (a steady clock is).
  SdlSpeaker(std::function<double()> now_s, bool muted);
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // Loads SDL2 and starts its audio now, without a word, so that the first note has only the
  // device to open; what fails is tried again, and said, at the first note.
  void Prepare();

  void Play(const ScheduledNote& note) override;
  void Silence() override;
  void SetMuted(bool muted) override;
  bool Muted() const override { return muted_; }
  // A device is open now.
  bool HasDevice() const;
  // No sound could be had (and the player has been told): the speaker stays silent.
  bool GaveUp() const;

 private:
  static void FillBuffer(void* speaker, std::uint8_t* stream, int length_bytes);
  // These four are called with `mutex_` held.
  // Loads SDL2 and starts its audio, once; what went wrong, in the player's words, if it did.
  std::optional<std::string> StartAudio();
  bool OpenDevice();
  void AddToDevice(const ScheduledNote& note);
  void CloseDevice();
  // The body of `closer_`: closes the device once its notes and tail are over.
  void CloseWhenQuiet();

  std::function<double()> now_s_;
  std::atomic<bool> muted_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::uint32_t device_ = 0;
  bool audio_started_ = false;
  bool gave_up_ = false;
  bool stopping_ = false;
  double close_at_s_ = 0;
  double buffer_s_ = 0;
  // Notes played while muted with no device open: unmuting opens one if any is still to sound.
  std::vector<ScheduledNote> unheard_;
  // Created for each device once its sample rate is known; guarded by the device's lock.
  std::optional<SquareWaveSynth> synth_;
  std::thread closer_;
};

}  // namespace gibbetry
