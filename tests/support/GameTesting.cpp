// SPDX-License-Identifier: GPL-2.0-or-later
#include "GameTesting.h"

#include <sstream>

#include "ShotConsole.h"
#include "platform/machine/Machine.h"

namespace gibbetry::testing_support {

// Catches the text screen at each timed pause of a headless run and gives tests ways to search
// what was caught. A watched run gets a console in front of the machine's, whose Pause stores a
// snapshot in the run's list and then passes the pause on. Notes and pixels come from the result,
// which is filled in once the run has returned.
void ShotConsole::Pause(double seconds) {
  PauseShot shot;
  shot.seconds = seconds;
  std::istringstream lines(text_.DumpUtf8());
  for (std::string line; std::getline(lines, line);) shot.rows.push_back(line);
  shot.rows.resize(kTextRows);
  for (int row = 1; row <= kTextRows; ++row)
    for (int column = 1; column <= kTextColumns; ++column) shot.cells.push_back(text_.Cell(row, column));
  shots_.push_back(std::move(shot));
  machine_.Pause(seconds);
}

std::vector<PauseShot> GameRun::PausesOf(double seconds) const {
  std::vector<PauseShot> found;
  // Lengths are compared exactly, so pass the very value the game pauses with.
  for (const PauseShot& shot : pauses)
    if (shot.seconds == seconds) found.push_back(shot);
  return found;
}

std::vector<ScheduledNote> GameRun::NotesFrom(double from_s) const {
  std::vector<ScheduledNote> found;
  // The slack of 1e-9 keeps a note that rounding put just before from_s.
  for (const ScheduledNote& note : result.notes)
    if (note.start_s >= from_s - 1e-9) found.push_back(note);
  return found;
}

std::string AlphabetRow(const std::string& letters) {
  // At(26, ...) puts 25 blanks before the letters; the 14-character prompt then overwrites the
  // first 14, leaving the rest as the gap.
  std::string row = At(26, letters);
  row.replace(0, 14, "Input letter >");
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

int GlyphColour(const HeadlessResult& result, int row, int column) {
  // Cells are 8 by 14 pixels: row 2, column 3 covers y 14-27 and x 16-23.
  for (int y = (row - 1) * 14; y < row * 14; ++y)
    for (int x = (column - 1) * 8; x < column * 8; ++x)
      if (const int colour = result.pixels.At(x, y)) return colour;
  return 0;
}

bool HeadDrawn(const HeadlessResult& result) {
  for (int y = 60; y <= 70; ++y)
    for (int x = 305; x <= 335; ++x)
      if (result.pixels.At(x, y) == 14) return true;
  return false;
}

namespace {

// Puts a console in front of the machine's that notes the screen at every pause into `run`.
testing_support::RunSettings Watched(GameRun& run, std::optional<double> random) {
  testing_support::RunSettings settings;
  // Captures run by reference, so run must outlive the settings and the game they start.
  settings.console = [&run, random](ConsoleServices& machine) {
    const TextScreen& text = dynamic_cast<Machine&>(machine).Text();
    return std::make_unique<ShotConsole>(machine, text, run.pauses, random);
  };
  return settings;
}

}  // namespace

GameRun GameTest::WatchGame(const std::string& keys) {
  GameRun run;
  run.result = testing_support::PlayGame(folder_.Path(), keys, Watched(run, std::nullopt));
  return run;
}

GameRun GameTest::WatchRoutine(const std::string& keys, const GameRoutine& routine, std::optional<double> random) {
  GameRun run;
  run.result = testing_support::RunRoutine(folder_.Path(), keys, routine, Watched(run, random));
  return run;
}

}  // namespace gibbetry::testing_support
