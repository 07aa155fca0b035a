// SPDX-License-Identifier: GPL-2.0-or-later
// The word list loader, run as the game runs it on the headless machine: any GIBBETRY.WDS is
// either loaded, played from and saved back to the same words, or refused with a report that
// names the file. Nothing else may happen: no crash, no other way out, no word lost on saving.
#include <string>

#include "FuzzFolder.h"
#include "GameFiles.h"
#include "FuzzTargets.h"
#include "state/GameState.h"
#include "game/StartRound.h"
#include "platform/frontends/headless/HeadlessRun.h"
#include "wordlist/WordListFile.h"

namespace gibbetry::fuzz {

namespace {
constexpr int kRefusedExitStatus = 1;
}  // namespace

void FuzzWordList(std::string_view input) {
  PutFile(kWordListFileName, input);
  bool loaded = false;
  bool saved_the_same = false;
  // No keys: the fatal report's wait for a key ends the run.
  const HeadlessResult result =
      RunHeadless(FuzzFolder(), HeadlessOptions{}, [&](ConsoleServices& console, DeviceServices& devices) {
        Game game(console, devices);
        LoadWordList(game);
        loaded = true;
        FuzzCheck(
            game.state.wordCount >= 1 && static_cast<std::size_t>(game.state.wordCount) == game.state.words.size(),
            "a loaded list has its count of words, at least one");
        StartRound(game);
        const WordList words = game.state.words;
        testing_support::SaveWordList(game);
        LoadWordList(game);
        saved_the_same = game.state.words == words;
      });
  if (loaded) {
    FuzzCheck(result.exit_status == 0, "a loaded list plays a round and saves without error");
    FuzzCheck(saved_the_same, "a loaded list saves and loads back to the same words");
  } else {
    FuzzCheck(result.exit_status == kRefusedExitStatus, "a refused list ends with the fatal report");
    FuzzCheck(result.text_dump.find(kWordListFileName) != std::string::npos, "the report names the word list file");
  }
}

}  // namespace gibbetry::fuzz
