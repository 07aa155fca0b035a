// SPDX-License-Identifier: GPL-2.0-or-later
// The whole game on random keys, 10,000 rounds in ten chunks on the virtual clock. At the start
// of every round the word list and high-score files must read back whole and sound, and during
// every round the screen may hold text only in the places of the game screen. The heap may grow
// only by what the headless machine keeps for its result (the notes played, the printout), which
// is bounded per round; the sanitizer build's leak check looks at every byte at the end.
#include <gtest/gtest.h>

#include <cstdio>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ForwardingConsole.h"
#include "GameFiles.h"
#include "RoundWatcher.h"
#include "SoakChecks.h"
#include "SoakKeys.h"
#include "game/RunGame.h"
#include "state/TypedText.h"
#include "platform/frontends/headless/HeadlessRun.h"
#include "platform/machine/Machine.h"

namespace gibbetry::testing_support {
namespace {

constexpr int kChunks = 10;
constexpr int kRoundsPerChunk = 1000;
// Far more actions than the rounds need: a round takes some thirty.
constexpr int kActionsPerChunk = 80 * kRoundsPerChunk;
// The heap is measured from this round on, once every list and buffer has reached its size.
constexpr int kWarmUpRounds = 100;
// The notes of a round and a printout now and then stay well under this.
constexpr std::size_t kMostHeapGrowthPerRound = 4096;
constexpr std::size_t kMostProblemsReported = 5;

// Notes every line the game is given as typed, as the game keeps it.
class TypedLines final : public ForwardingConsole {
 public:
  TypedLines(ConsoleServices& inner, std::set<std::string>& lines) : ForwardingConsole(inner), lines_(lines) {}
  std::string LineInput(std::string_view prompt) override {
    std::string line = ForwardingConsole::LineInput(prompt);
    lines_.insert(NormaliseTyped(line));
    return line;
  }

 private:
  std::set<std::string>& lines_;
};

class Soak : public testing::TestWithParam<int> {};

TEST_P(Soak, ThousandRoundsOfRandomKeysKeepTheFilesAndTheScreenSound) {
  const auto seed = static_cast<std::uint32_t>(1000 + GetParam());
  TestFolder folder;
  WriteWordList(folder, SoakStartingWords());
  HeadlessOptions options;
  options.keys = SoakKeyScript(seed, kActionsPerChunk);
  options.seed = seed;
  options.printer_attached = true;
  options.max_seconds = 1e9;

  int rounds = 0;
  int starts = 0;  // the first start and every play-again
  std::size_t heap_after_warm_up = 0;
  std::size_t heap_at_end = 0;
  std::vector<std::string> problems;
  std::set<std::string> typed_lines;
  auto report = [&](const std::string& problem) {
    if (problems.size() < kMostProblemsReported) problems.push_back("round " + std::to_string(rounds) + ": " + problem);
  };
  const HeadlessResult result =
      RunHeadless(folder.Path(), options, [&](ConsoleServices& console, DeviceServices& devices) {
        ++starts;
        RoundWatcher watcher(
            dynamic_cast<Machine&>(console),
            [&] {
              if (const std::string problem = ProblemsWithTheFiles(folder.Path(), typed_lines); !problem.empty())
                report(problem);
              ++rounds;
              if (rounds == kWarmUpRounds) heap_after_warm_up = HeapInUseBytes();
              if (rounds > kRoundsPerChunk) {
                heap_at_end = HeapInUseBytes();
                devices.EndProgram();
              }
            },
            report);
        TypedLines typing(watcher, typed_lines);
        RunGame(typing, devices);
      });

  EXPECT_EQ(result.exit_status, 0) << result.text_dump;
  EXPECT_GT(rounds, kRoundsPerChunk) << "the game stopped after " << rounds << " rounds:\n" << result.text_dump;
  EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
  const std::size_t growth = heap_at_end > heap_after_warm_up ? heap_at_end - heap_after_warm_up : 0;
  EXPECT_LT(growth, kMostHeapGrowthPerRound * (kRoundsPerChunk - kWarmUpRounds)) << growth << " bytes more on the heap";
  std::printf(
      "soak chunk %d: %d rounds, %d plays again, %zu bytes of printout, %.0f s of virtual time; heap %+td bytes "
      "from round %d to the end\n",
      GetParam(), rounds - 1, starts - 1, result.printout.size(), result.end_time_s,
      static_cast<std::ptrdiff_t>(heap_at_end) - static_cast<std::ptrdiff_t>(heap_after_warm_up), kWarmUpRounds);
}

INSTANTIATE_TEST_SUITE_P(Chunks, Soak, testing::Range(0, kChunks));

}  // namespace
}  // namespace gibbetry::testing_support
