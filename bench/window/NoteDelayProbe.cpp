// SPDX-License-Identifier: GPL-2.0-or-later
// How soon a note sounds when the sound device is closed: from the call that plays it to the
// moment its first sample has been handed to the device. SDL's "disk" driver stands for the
// sound card, writing each buffer to a file as a card would take it; the probe watches the file.
// The driver writes through a stdio buffer of 4 KB (two of the speaker's buffers) and sleeps a
// buffer's length after each, which would hide the first buffer one sleep longer than a card
// does; with a 1 ms sleep a buffer reaches the file at most a millisecond or two late.
// By turns with the speaker it times its yardstick: the least that sounds on a closed device,
// SDL's audio started, a device opened as the speaker opens it, with a callback that gives
// a square wave from its first sample, and unpaused.
// With HELPER (gibbetry-speaker) it also times the terminal's speaker, which starts a helper
// process with the game that loads SDL2 at once and opens the device at a note: the first note
// of the first tune, played 0.3 s after the speaker was made (a game's first tune comes at its
// first guess, seconds after its start), and the first note of the next tune, once the device
// has been closed again (a tail after the last note) and the helper stays.
// Usage: gibbetry_note_delay_probe FILE [RUNS [HELPER]]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SdlLibrary.h"
#include "platform/speaker/HelperSpeaker.h"
#include "platform/speaker/SdlSpeaker.h"

namespace {

using Clock = std::chrono::steady_clock;

// True once the file holds a sample that is not silence.
bool Sounded(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  float sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
    if (std::abs(sample) > 1e-3f) return true;
  return false;
}

void SquareWave(void*, Uint8* stream, int length_bytes) {
  auto* samples = reinterpret_cast<float*>(stream);
  for (int i = 0; i < length_bytes / static_cast<int>(sizeof(float)); ++i) samples[i] = (i / 54) % 2 ? 0.5f : -0.5f;
}

// The device opened and closed straight through SDL, the sound device closed before and after.
template <class Heard>
void PlayBare(Heard heard) {
  using gibbetry::Sdl;
  if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = &SquareWave;
  SDL_AudioSpec obtained{};
  if (const SDL_AudioDeviceID device = Sdl().OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0); device != 0) {
    Sdl().PauseAudioDevice(device, 0);
    heard();
    Sdl().CloseAudioDevice(device);
  }
  Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [RUNS [HELPER]]\n", argv[0]);
    return 2;
  }
  const std::string path = argv[1];
  const int runs = argc > 2 ? std::atoi(argv[2]) : 10;
  const char* helper = argc > 3 ? argv[3] : nullptr;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  std::vector<double> delays_ms, bare_ms, helper_ms, next_tune_ms;
  for (int run = 0; run < runs; ++run) {
    std::filesystem::remove(path);
    const Clock::time_point started = Clock::now();
    const auto now_s = [started] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    const auto wait_until_heard = [&path](Clock::time_point called, std::vector<double>& into) {
      while (!Sounded(path)) std::this_thread::sleep_for(std::chrono::microseconds(200));
      into.push_back(std::chrono::duration<double, std::milli>(Clock::now() - called).count());
    };
    {
      gibbetry::SdlSpeaker speaker(now_s, false);
      const Clock::time_point called = Clock::now();
      speaker.Play(gibbetry::ScheduledNote{now_s(), 440, 0.2});
      wait_until_heard(called, delays_ms);
    }
    std::filesystem::remove(path);
    const Clock::time_point called = Clock::now();
    PlayBare([&] { wait_until_heard(called, bare_ms); });
    if (!helper) continue;
    std::filesystem::remove(path);
    gibbetry::HelperSpeaker speaker(helper, now_s, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Clock::time_point helper_called = Clock::now();
    speaker.Play(gibbetry::ScheduledNote{now_s(), 440, 0.2});
    wait_until_heard(helper_called, helper_ms);
    std::this_thread::sleep_for(std::chrono::duration<double>(0.2 + gibbetry::SdlSpeaker::kTail_s + 0.2));
    std::filesystem::remove(path);
    const Clock::time_point next_called = Clock::now();
    speaker.Play(gibbetry::ScheduledNote{now_s(), 440, 0.2});
    wait_until_heard(next_called, next_tune_ms);
  }
  if (bare_ms.size() != delays_ms.size()) {
    std::fprintf(stderr, "the bare device did not open: %s\n", gibbetry::Sdl().GetError());
    return 1;
  }
  // The first note of the process also loads SDL2, as a terminal game's first note does.
  const double first_ms = delays_ms.front();
  std::vector<double> ratios;
  for (std::size_t run = 1; run < delays_ms.size(); ++run) ratios.push_back(delays_ms[run] / bare_ms[run]);
  const std::vector<double> later(delays_ms.begin() + 1, delays_ms.end()),
      later_bare(bare_ms.begin() + 1, bare_ms.end());
  std::printf(
      "note start delay, closed device to first sample (%d runs after the first): median %.1f ms, longest %.1f ms; "
      "the bare device: median %.1f ms; ratio pair by pair: median %.2f, %.2f-%.2f\n",
      runs - 1, Median(later), *std::max_element(later.begin(), later.end()), Median(later_bare), Median(ratios),
      *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
  std::printf("the first note of the process, which loads SDL2: %.1f ms, %.1f times the bare device's median\n",
              first_ms, first_ms / Median(later_bare));
  const auto print_helper = [&](const char* which, const std::vector<double>& times_ms) {
    std::vector<double> ratios_to_bare;
    for (std::size_t run = 0; run < times_ms.size(); ++run) ratios_to_bare.push_back(times_ms[run] / bare_ms[run]);
    std::printf(
        "the terminal's first note of %s, through its helper (%d runs): median %.1f ms, %.1f-%.1f ms; "
        "ratio to the bare device pair by pair: median %.2f, %.2f-%.2f\n",
        which, runs, Median(times_ms), *std::min_element(times_ms.begin(), times_ms.end()),
        *std::max_element(times_ms.begin(), times_ms.end()), Median(ratios_to_bare),
        *std::min_element(ratios_to_bare.begin(), ratios_to_bare.end()),
        *std::max_element(ratios_to_bare.begin(), ratios_to_bare.end()));
  };
  if (!helper_ms.empty()) {
    print_helper("the first tune", helper_ms);
    print_helper("a later tune", next_tune_ms);
  }
  return 0;
}
