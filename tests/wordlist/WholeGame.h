#pragma once
#include <gtest/gtest.h>

#include <string>

#include "WordListTesting.h"
#include "game/GameState.h"

namespace gibbetry::testing {

// The keys that get a player named BOB through the title and the cheat key's reveal into
// programmer mode, in the first round.
inline constexpr const char* kIntoProgrammerMode = "bob{Enter}{Enter}{Enter}{F12}{F12}";

// The word list file holding these words, as the game writes it.
std::string WordListFileBytes(const WordList& words);

// The whole game from start-up on the headless machine in the folder.
HeadlessResult PlayGame(const TestFolder& folder, const std::string& keys, bool printer_attached = false);

// A row of the text dump: the text standing from the column.
std::string At(int column, const std::string& text);

// Whole games that start from a given word list and reach programmer mode in the first round.
class ProgrammerModeTest : public ::testing::Test {
 protected:
  HeadlessResult Play(const WordList& words, const std::string& keys, bool printer_attached = false) const;
  std::string ListFile() const;

  TestFolder folder_;
};

}  // namespace gibbetry::testing
