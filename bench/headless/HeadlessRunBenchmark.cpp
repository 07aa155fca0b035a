// SPDX-License-Identifier: GPL-2.0-or-later
// How long a long scripted game takes on the headless front end: 10,000 keys and an hour of
// waiting on the virtual clock should cost well under a second of real time. Its yardstick,
// measured in the same run, is the same key script on the same headless machine read by a
// program that only shows each key as a character on the graphics screen: the script parsed,
// the machine started, the keys read, the clock run and the screen kept, with no game.
// bench/headless/run runs both by turns and prints their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/RunGame.h"
#include "platform/frontends/headless/HeadlessRun.h"
#include "wordlist/WordListFile.h"

namespace gibbetry {
namespace {

std::filesystem::path MakeGameFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("gibbetry-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  HeadlessOptions options;
  RunHeadless(folder, options, [](ConsoleServices&, DeviceServices& devices) {
    WriteWordListFile(devices, kWordListFileName,
                      {"GALLOWS", "HANGMAN", "PUZZLE", "LETTER", "ROPE", "ALPHABET", "WORD", "QUIZ"});
  });
  return folder;
}

std::string LongScript(int letter_keys) {
  std::string keys = "bench{Enter}xx";
  for (int i = 0; i < letter_keys; ++i) keys += static_cast<char>('a' + (i * 7) % 26);
  return keys + "{wait:3600}z";
}

void RunScript(benchmark::State& state, const Program& program) {
  const std::filesystem::path folder = MakeGameFolder();
  HeadlessOptions options;
  options.keys = LongScript(static_cast<int>(state.range(0)));
  double virtual_seconds = 0;
  for (auto _ : state) {
    const HeadlessResult result = RunHeadless(folder, options, program);
    virtual_seconds = result.end_time_s;
    benchmark::DoNotOptimize(result.text_dump);
  }
  state.counters["virtual_s"] = virtual_seconds;
  std::filesystem::remove_all(folder);
}

void BM_ScriptedGame(benchmark::State& state) {
  RunScript(state, [](ConsoleServices& console, DeviceServices& devices) { RunGame(console, devices); });
}
BENCHMARK(BM_ScriptedGame)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_KeysShownWithoutAGame(benchmark::State& state) {
  RunScript(state, [](ConsoleServices& console, DeviceServices&) {
    console.SetScreen(ScreenMode::kGraphics);
    for (;;) {
      std::string key;
      while (key.empty()) key = console.ReadKeyNow();
      console.MoveCursor(12, 40);
      console.PrintItem(key[0] >= 'a' && key[0] <= 'z' ? key.substr(0, 1) : "*", LineEnding::kNone);
    }
  });
}
BENCHMARK(BM_KeysShownWithoutAGame)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gibbetry

BENCHMARK_MAIN();
