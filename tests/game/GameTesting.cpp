/*
 * Runs game code on the headless machine with a ShotConsole in front of it, which records the
 * screen at each pause before passing the pause on. A whole game or a single routine on a fresh
 * Game takes the same path and yields a GameRun, holding the machine's result and the recorded
 * pauses. The remaining functions pick out pauses, notes and pixels, or build expected rows and
 * keys.
 */
#include "GameTesting.h"

#include <sstream>

#include "ShotConsole.h"
#include "game/RunGame.h"
#include "platform/machine/Machine.h"

namespace gibbetry::testing {

void ShotConsole::Pause(double seconds) {
  // The shot is taken before the machine pauses, so it holds what was on show as the pause began.
  PauseShot shot;
  shot.seconds = seconds;
  std::istringstream lines(text_.DumpUtf8());
  for (std::string line; std::getline(lines, line);) shot.rows.push_back(line);
  // Guarantees an entry for each text row, however many lines the dump gave.
  shot.rows.resize(kTextRows);
  for (int row = 1; row <= kTextRows; ++row)
    for (int column = 1; column <= kTextColumns; ++column) shot.cells.push_back(text_.Cell(row, column));
  shots_.push_back(std::move(shot));
  machine_.Pause(seconds);
}

std::vector<PauseShot> GameRun::PausesOf(double seconds) const {
  std::vector<PauseShot> found;
  for (const PauseShot& shot : pauses)
    if (shot.seconds == seconds) found.push_back(shot);
  return found;
}

std::vector<ScheduledNote> GameRun::NotesFrom(double from_s) const {
  std::vector<ScheduledNote> found;
  for (const ScheduledNote& note : result.notes)
    if (note.start_s >= from_s - 1e-9) found.push_back(note);
  return found;
}

std::string AlphabetRow(const std::string& letters) {
  std::string row = At(26, letters);
  // The prompt is 14 characters long, as is the padding it replaces, so the letters keep their
  // column.
  row.replace(0, 14, "Input letter >");
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

int GlyphColour(const HeadlessResult& result, int row, int column) {
  // A text cell is 8 by 14 pixels: row 20, column 35 covers y 266 to 279 and x 272 to 279. The
  // first pixel that is not 0 decides.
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

std::string TitleKeys(const std::string& page_keys) { return "bob{Enter}" + page_keys; }

namespace {

GameRun RunOnMachine(const std::filesystem::path& folder, const std::string& keys, std::optional<double> random,
            const std::function<void(ConsoleServices&, DeviceServices&)>& program) {
  GameRun run;
  HeadlessOptions options;
  options.keys = keys;
  run.result = RunHeadless(folder, options, [&](ConsoleServices& console, DeviceServices& devices) {
    // The reference cast throws std::bad_cast if the console is not a Machine.
    const TextScreen& text = dynamic_cast<Machine&>(console).Text();
    ShotConsole shots(console, text, run.pauses, random);
    program(shots, devices);
  });
  return run;
}

}  // namespace

GameRun GameTest::PlayGame(const std::string& keys) {
  return RunOnMachine(folder_.Path(), keys, std::nullopt, [](ConsoleServices& console, DeviceServices& devices) {
    RunGame(console, devices);
  });
}

GameRun GameTest::RunRoutine(const std::string& keys, const GameRoutine& routine, std::optional<double> random) {
  return RunOnMachine(folder_.Path(), keys, random, [&](ConsoleServices& console, DeviceServices& devices) {
    Game game(console, devices);
    routine(game);
  });
}

}  // namespace gibbetry::testing
