// How soon a note sounds when the sound device is closed: from the call that plays it to the
// moment its first sample has been handed to the device. SDL's "disk" driver stands for the
// sound card, writing each buffer to a file as a card would take it; the probe watches the file.
// The driver writes through a stdio buffer of 4 KB (two of the speaker's buffers) and sleeps a
// buffer's length after each, which would hide the first buffer one sleep longer than a card
// does; with a 1 ms sleep a buffer reaches the file at most a millisecond or two late.
// Usage: gibbetry_note_delay_probe FILE [RUNS]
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string path = argv[1];
  const int runs = argc > 2 ? std::atoi(argv[2]) : 10;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  std::vector<double> delays_ms;
  for (int run = 0; run < runs; ++run) {
    std::filesystem::remove(path);
    const Clock::time_point started = Clock::now();
    const auto now_s = [started] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    gibbetry::SdlSpeaker speaker(now_s, false);
    const Clock::time_point called = Clock::now();
    speaker.Play(gibbetry::ScheduledNote{now_s(), 440, 0.2});
    while (!Sounded(path)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    delays_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - called).count());
  }
  // The first note of the process also loads SDL2, as a terminal game's first note does.
  const double first_ms = delays_ms.front();
  std::sort(delays_ms.begin(), delays_ms.end());
  std::printf("note start delay, closed device to first sample (%d runs): median %.1f ms, longest %.1f ms; "
              "the first, which loads SDL2: %.1f ms\n",
              runs, delays_ms[delays_ms.size() / 2], delays_ms.back(), first_ms);
  return 0;
}
