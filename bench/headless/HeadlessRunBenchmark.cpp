// How long a long scripted game takes on the headless front end: 10,000 keys and an hour of
// waiting on the virtual clock should cost well under a second of real time.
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

void BM_ScriptedGame(benchmark::State& state) {
  const std::filesystem::path folder = MakeGameFolder();
  HeadlessOptions options;
  options.keys = LongScript(static_cast<int>(state.range(0)));
  double virtual_seconds = 0;
  for (auto _ : state) {
    const HeadlessResult result = RunHeadless(folder, options, [](ConsoleServices& console, DeviceServices& devices) {
      RunGame(console, devices);
    });
    virtual_seconds = result.end_time_s;
    benchmark::DoNotOptimize(result.text_dump);
  }
  state.counters["virtual_s"] = virtual_seconds;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ScriptedGame)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gibbetry

BENCHMARK_MAIN();
