// SPDX-License-Identifier: GPL-2.0-or-later
// What the size of the word list costs the native game: its start up to the name prompt (the
// program as a process of its own, timed from outside), and a word added and deleted again as in
// programmer mode, each with a list of 10 words, the yardstick, and with the most words the game
// holds, in the same run. bench/wordlist/run prints the ratios.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/frontends/headless/HeadlessRun.h"
#include "wordlist/WordListFile.h"

namespace gibbetry {
namespace {

// `count` different words of five to nine letters.
WordList ManyWords(int count) {
  WordList words;
  for (int k = 0; k < count; ++k) {
    std::string word;
    for (int rest = k; word.size() < 4 || rest > 0; rest /= 26) word += static_cast<char>('A' + rest % 26);
    words.push_back(word + "Q");
  }
  return words;
}

class GameFolder {
 public:
  explicit GameFolder(int words)
      : path_(std::filesystem::temp_directory_path() /
              ("gibbetry-wordlist-bench-" + std::to_string(getpid()) + "-" + std::to_string(words))) {
    std::filesystem::create_directories(path_);
    RunHeadless(path_, HeadlessOptions{}, [&](ConsoleServices&, DeviceServices& devices) {
      WriteWordListFile(devices, kWordListFileName, ManyWords(words));
    });
  }
  ~GameFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The game as a player starts it, a process of its own: from its start until it waits at the
// name prompt, where the empty key script ends the run.
void BM_GameStart(benchmark::State& state) {
  const GameFolder folder(static_cast<int>(state.range(0)));
  const std::string dir = "--dir=" + folder.Path().string();
  char video[] = "--video=headless";
  char* const arguments[] = {const_cast<char*>(GIBBETRY_BINARY), video, const_cast<char*>(dir.c_str()), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawn(&child, GIBBETRY_BINARY, nullptr, nullptr, arguments, environ) != 0) {
      state.SkipWithError("the game could not be started");
      break;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not end well");
      break;
    }
  }
}
BENCHMARK(BM_GameStart)->Arg(10)->Arg(kMostWords)->Unit(benchmark::kMillisecond)->UseRealTime();

// One word added to the list file and deleted from it again, as the programmer's keys do; the
// larger list reaches the cap with the word added.
void BM_AddAndDeleteWord(benchmark::State& state) {
  const GameFolder folder(static_cast<int>(state.range(0)));
  RunHeadless(folder.Path(), HeadlessOptions{}, [&](ConsoleServices& console, DeviceServices& devices) {
    Game game(console, devices);
    LoadWordList(game);
    for (auto _ : state) {
      ChangeWordList(game, [](WordList& words) {
        words.push_back("ADDED");
        return true;
      });
      ChangeWordList(game, [](WordList& words) {
        words.pop_back();
        return true;
      });
    }
  });
}
BENCHMARK(BM_AddAndDeleteWord)->Arg(10)->Arg(kMostWords - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gibbetry

BENCHMARK_MAIN();
