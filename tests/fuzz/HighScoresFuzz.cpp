// SPDX-License-Identifier: GPL-2.0-or-later
// Both high-score readers, run as the game runs them on the headless machine: any GIBBETRY.HI
// is read or refused with a report, and a table that was read, given a new score and saved reads
// back the same, wherever its names and scores are texts the file can hold.
#include <string>

#include "FuzzFolder.h"
#include "FuzzTargets.h"
#include "state/GameState.h"
#include "highscores/HighScoreFile.h"
#include "highscores/HighScoreInsert.h"
#include "platform/frontends/headless/HeadlessRun.h"
#include "codec/StorableText.h"

namespace gibbetry::fuzz {

namespace {

constexpr int kRefusedExitStatus = 1;

bool Storable(const HighScoreEntry& entry) {
  return WhyNotStorable(entry.name).empty() && WhyNotStorable(entry.score).empty();
}

void CheckEnded(const HeadlessResult& result, bool read) {
  if (read) {
    FuzzCheck(result.exit_status == 0, "a table that was read goes on without error");
  } else {
    FuzzCheck(result.exit_status == kRefusedExitStatus, "a file that cannot be read ends with the fatal report");
    FuzzCheck(result.text_dump.find(kHighScoreFileName) != std::string::npos, "the report names the high-score file");
  }
}

}  // namespace

void FuzzHighScores(std::string_view input) {
  bool read = false;
  PutFile(kHighScoreFileName, input);
  const HeadlessResult display_read =
      RunHeadless(FuzzFolder(), HeadlessOptions{}, [&](ConsoleServices& console, DeviceServices& devices) {
        Game game(console, devices);
        ReadHighScoresToEnd(game);
        read = true;
      });
  CheckEnded(display_read, read);

  read = false;
  PutFile(kHighScoreFileName, input);
  const HeadlessResult quit_read =
      RunHeadless(FuzzFolder(), HeadlessOptions{}, [&](ConsoleServices& console, DeviceServices& devices) {
        Game game(console, devices);
        LoadHighScoreTable(game);
        read = true;
        InsertHighScore(game.highScores, "FUZZ", 1);
        const HighScoreTable saved = game.highScores;
        SaveHighScoreTable(game);
        LoadHighScoreTable(game);
        for (std::size_t i = 0; i < saved.entries.size(); ++i)
          if (Storable(saved.entries[i]))
            FuzzCheck(game.highScores.entries[i] == saved.entries[i], "a saved entry reads back as it was");
      });
  CheckEnded(quit_read, read);
}

}  // namespace gibbetry::fuzz
