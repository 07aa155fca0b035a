// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <chrono>
#include <cstdint>
#include <type_traits>

namespace gibbetry {

// What a game sends its speaker helper (gibbetry-speaker) through their socket, one message a
// packet. Both ends are the same build, so the bytes are the struct's own.
struct SpeakerMessage {
  enum class Kind : std::uint8_t { kPlay, kSilence, kMute, kUnmute };
  Kind kind = Kind::kPlay;
  // A note's start on the steady clock both processes share (SteadySeconds), its pitch and length.
  double start_s = 0;
  double frequency_hz = 0;
  double sounding_s = 0;
};
static_assert(std::is_trivially_copyable_v<SpeakerMessage>);

// The clock of the messages' start times: the same in every process on the machine.
inline double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// How a helper ends when it found no sound and has said so (its "no sound" line): the game then
// starts no other.
constexpr int kSpeakerHelperFoundNoSound = 3;

// How long the game counts on a helper after its start and after the end of its last note. It
// keeps SDL2 loaded and its audio started meanwhile (the device itself is closed a tail after the
// last note), so that the first note of the next tune, a guess or two later, has only the device
// to open; after it the helper ends, and its memory with it.
constexpr double kSpeakerHelperStay_s = 30;

// A helper stays this long after the game last counted on it, so that a message sent just before
// that moment is still read.
constexpr double kSpeakerHelperGrace_s = 0.5;

}  // namespace gibbetry
