#pragma once
// Runs of the game on the headless machine in a test's folder, and the text rows to expect.
#include <filesystem>
#include <functional>
#include <string>

#include "game/GameState.h"
#include "platform/frontends/headless/HeadlessRun.h"

namespace gibbetry::testing_support {

// A routine under test gets a fresh Game on the headless machine.
using GameRoutine = std::function<void(Game&)>;

// The whole game from start-up, under a key script.
HeadlessResult PlayGame(const std::filesystem::path& folder, const std::string& keys, bool printer_attached = false);
// One routine on a Game of its own, under a key script.
HeadlessResult RunRoutine(const std::filesystem::path& folder, const std::string& keys, const GameRoutine& routine);

// The keys that take ANN LEE through the name prompt and the two instruction pages; the
// two Enter keys that close the pages stay queued and are ignored by the first round.
inline constexpr const char* kAnnLeeStarts = "ann lee{Enter}{Enter}{Enter}";

// A text row as the dump shows it: the text starting at the column.
std::string At(int column, const std::string& text);

}  // namespace gibbetry::testing_support
