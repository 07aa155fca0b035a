// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the game's tests share: whole runs of the game on the headless machine, in a folder of the
// test's own, with the screen caught at every timed pause.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "TestFolder.h"
#include "state/GameState.h"
#include "platform/frontends/headless/HeadlessRun.h"
#include "platform/text/TextScreen.h"

namespace gibbetry::testing_support {

// The screen as it stood when a Pause began.
struct PauseShot {
  double seconds = 0;
  std::vector<std::string> rows;  // rows 1-25, UTF-8, trailing spaces removed
  std::vector<TextCell> cells;    // row-major, 80 per row
  const std::string& Row(int row) const { return rows[static_cast<std::size_t>(row - 1)]; }
  const TextCell& Cell(int row, int column) const {
    return cells[static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)];
  }
};

struct GameRun {
  HeadlessResult result;
  std::vector<PauseShot> pauses;
  // The pauses of the given length, in order.
  std::vector<PauseShot> PausesOf(double seconds) const;
  // The notes that began at or after `from_s`.
  std::vector<ScheduledNote> NotesFrom(double from_s) const;
};

// Keys are pressed this far apart; the first at this moment.
inline constexpr double kKeyStep_s = 0.05;

class GameTest : public ::testing::Test {
 protected:
  // The whole game from start-up under a key script, with the screen noted at every pause.
  GameRun WatchGame(const std::string& keys);
  // One routine on a Game of its own, watched alike; `random` replaces the random source when
  // given.
  GameRun WatchRoutine(const std::string& keys, const GameRoutine& routine,
                       std::optional<double> random = std::nullopt);

  testing_support::TestFolder folder_;
};

// Row 24 of the game screen: the prompt, then the alphabet line from column 26.
std::string AlphabetRow(const std::string& letters);
inline constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The colour of the glyph in a text cell (its first pixel that is not colour 0), or 0.
int GlyphColour(const HeadlessResult& result, int row, int column);
// Whether the figure has its yellow head (the top of the circle is looked for).
bool HeadDrawn(const HeadlessResult& result);

// The time at which key number n (from 1) of a script without waits is pressed.
inline double KeyTime(int n) { return kKeyStep_s * n; }

}  // namespace gibbetry::testing_support
