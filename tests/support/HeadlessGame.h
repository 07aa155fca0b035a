// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs of the game on the headless machine in a test's folder, and the text rows to expect.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "state/GameState.h"
#include "platform/ConsoleServices.h"
#include "platform/frontends/headless/HeadlessRun.h"

namespace gibbetry::testing_support {

// A routine under test gets a fresh Game on the headless machine.
using GameRoutine = std::function<void(Game&)>;

// Makes the console that the game is given, in front of the machine's own one, for a test
// that watches or stands in for some of its calls.
using ConsoleInFront = std::function<std::unique_ptr<ConsoleServices>(ConsoleServices& machine)>;

struct RunSettings {
  bool printer_attached = false;
  ConsoleInFront console;  // none: the game is given the machine's console
};

// The whole game from start-up, under a key script.
HeadlessResult PlayGame(const std::filesystem::path& folder, const std::string& keys, const RunSettings& settings = {});
// One routine on a Game of its own, under a key script.
HeadlessResult RunRoutine(const std::filesystem::path& folder, const std::string& keys, const GameRoutine& routine,
                          const RunSettings& settings = {});

// The keys that take a player through the title: the name, Enter, then the keys that close the
// two instruction pages, which stay queued and are ignored by the first round.
std::string TitleKeys(const std::string& name = "bob", const std::string& page_keys = "{Enter}{Enter}");
// The keys that get a player named BOB through the title and the cheat key's reveal into
// programmer mode, in the first round.
inline const std::string kIntoProgrammerMode = TitleKeys() + "{F12}{F12}";

// A text row as the dump shows it: the text starting at the column.
std::string At(int column, const std::string& text);

}  // namespace gibbetry::testing_support
