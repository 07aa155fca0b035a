// SPDX-License-Identifier: GPL-2.0-or-later
#include "HeadlessGame.h"

#include "game/RunGame.h"

namespace gibbetry::testing_support {

namespace {

// Runs either the whole game or one routine on the headless machine, both through a single helper
// that sets up the options and chooses the console. The program gets the machine's own console
// unless the settings supply a maker for one to go in front. Small text helpers build key scripts
// and padded rows.
HeadlessResult RunOnMachine(const std::filesystem::path& folder, const std::string& keys, const RunSettings& settings,
                            const std::function<void(ConsoleServices&, DeviceServices&)>& program) {
  HeadlessOptions options;
  options.keys = keys;
  options.printer_attached = settings.printer_attached;
  return RunHeadless(folder, options, [&](ConsoleServices& machine, DeviceServices& devices) {
    if (!settings.console) return program(machine, devices);
    // Owned here, so the front console lasts until the program returns and is destroyed while the
    // machine it wraps still exists.
    const std::unique_ptr<ConsoleServices> console = settings.console(machine);
    program(*console, devices);
  });
}

}  // namespace

HeadlessResult PlayGame(const std::filesystem::path& folder, const std::string& keys, const RunSettings& settings) {
  return RunOnMachine(folder, keys, settings,
                      [](ConsoleServices& console, DeviceServices& devices) { RunGame(console, devices); });
}

HeadlessResult RunRoutine(const std::filesystem::path& folder, const std::string& keys, const GameRoutine& routine,
                          const RunSettings& settings) {
  return RunOnMachine(folder, keys, settings, [&](ConsoleServices& console, DeviceServices& devices) {
    Game game(console, devices);
    routine(game);
  });
}

std::string TitleKeys(const std::string& name, const std::string& page_keys) { return name + "{Enter}" + page_keys; }

std::string At(int column, const std::string& text) {
  // Columns count from 1: column 26 gives 25 spaces and column 1 none; column 0 would wrap to a
  // huge length and throw.
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

}  // namespace gibbetry::testing_support
