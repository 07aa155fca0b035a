#pragma once
#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"
#include "game/GameState.h"
#include "platform/frontends/headless/HeadlessRun.h"

namespace gibbetry::testing {

// The keys that get a player named BOB through the title and the cheat key's reveal into
// programmer mode, in the first round.
inline constexpr const char* kIntoProgrammerMode = "bob{Enter}{Enter}{Enter}{F12}{F12}";

// Whole games that start from a given word list and reach programmer mode in the first round.
class ProgrammerModeTest : public ::testing::Test {
 protected:
  HeadlessResult Play(const WordList& words, const std::string& keys, bool printer_attached = false) const;
  std::string ListFile() const;

  testing_support::TestFolder folder_;
};

}  // namespace gibbetry::testing
