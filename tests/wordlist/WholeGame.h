// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"
#include "state/GameState.h"
#include "platform/frontends/headless/HeadlessRun.h"

namespace gibbetry::testing_support {

// Whole games that start from a given word list and reach programmer mode in the first round.
class ProgrammerModeTest : public ::testing::Test {
 protected:
  HeadlessResult Play(const WordList& words, const std::string& keys, bool printer_attached = false) const;
  std::string ListFile() const;

  testing_support::TestFolder folder_;
};

}  // namespace gibbetry::testing_support
