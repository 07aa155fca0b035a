// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the machine's tests share: a run of a program on the headless machine in a folder of the
// test's own, the game's way of reading a key, and a front end that keeps every screen shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessWatcher.h"
#include "TestFolder.h"
#include "platform/frontends/headless/HeadlessRun.h"
#include "platform/machine/ProgramRunner.h"

namespace gibbetry::testing_support {

class MachineTest : public testing::Test {
 protected:
  HeadlessResult Run(const std::string& keys, const Program& program, double max_seconds = kDefaultMaxSeconds) {
    HeadlessOptions options;
    options.keys = keys;
    options.max_seconds = max_seconds;
    return RunHeadless(folder_.Path(), options, program);
  }

  testing_support::TestFolder folder_;
};

// Reads keys the way the game's key loops do, until one arrives.
inline std::string NextKey(ConsoleServices& console) {
  for (;;) {
    std::string key = console.ReadKeyNow();
    if (!key.empty()) return key;
  }
}

// Runs a program on the headless front end and keeps every screen it is shown.
class ScreenWatcher final : public HeadlessWatcher {
 public:
  using HeadlessWatcher::HeadlessWatcher;
  void ScreenChanged(const ScreenView& view) override {
    shown.push_back({view.version, view.cursor, view.text.DumpUtf8()});
  }
  void ProgramFinished(const ScreenView&) override {}

  struct Shown {
    std::uint64_t version;
    std::optional<TypingCursor> cursor;
    std::string text;
  };
  std::vector<Shown> shown;
};

}  // namespace gibbetry::testing_support
