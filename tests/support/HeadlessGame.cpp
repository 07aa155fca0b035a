#include "HeadlessGame.h"

#include "game/RunGame.h"

namespace gibbetry::testing_support {

HeadlessResult PlayGame(const std::filesystem::path& folder, const std::string& keys, bool printer_attached) {
  HeadlessOptions options;
  options.keys = keys;
  options.printer_attached = printer_attached;
  return RunHeadless(folder, options, [](ConsoleServices& console, DeviceServices& devices) { RunGame(console, devices); });
}

HeadlessResult RunRoutine(const std::filesystem::path& folder, const std::string& keys, const GameRoutine& routine) {
  HeadlessOptions options;
  options.keys = keys;
  return RunHeadless(folder, options, [&](ConsoleServices& console, DeviceServices& devices) {
    Game game(console, devices);
    routine(game);
  });
}

std::string At(int column, const std::string& text) { return std::string(static_cast<std::size_t>(column - 1), ' ') + text; }

}  // namespace gibbetry::testing_support
