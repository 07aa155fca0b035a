// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ForwardingConsole.h"
#include "platform/ConsoleServices.h"
#include "platform/machine/Machine.h"

namespace gibbetry::testing_support {

// Passes every call on to the machine's console and watches the text grid each time the game
// looks for a key: a round has begun when the game screen's alphabet line stands whole for the
// first time in this run of the program, or again after letters were taken from it. At that
// moment, and at every later look during the round, it checks that nothing stands outside the
// places of the game screen, and it tells the test of each new round. A restart of the program
// makes a new watcher. Only text that the pixels show counts: a character of the grid that a
// drawing has covered since is not on the screen.
class RoundWatcher final : public ForwardingConsole {
 public:
  RoundWatcher(Machine& machine, std::function<void()> on_new_round,
               std::function<void(const std::string&)> on_stray_text)
      : ForwardingConsole(machine),
        machine_(machine),
        on_new_round_(std::move(on_new_round)),
        on_stray_text_(std::move(on_stray_text)) {}

  std::string ReadKeyNow() override;

 private:
  bool OnGameScreen() const;
  bool AlphabetWhole() const;
  // The text found where the game screen has no place for any, or empty.
  std::string StrayText(bool round_start) const;
  // The characters shown in the columns of a row, a space wherever none is shown, as the screen
  // stood when the game last looked for a key.
  std::string RowText(int row, int from_column, int to_column) const;
  bool Shown(int row, int column) const;
  // Reads the whole grid once per look: every check above works from this copy.
  void TakeSnapshot();

  Machine& machine_;
  std::function<void()> on_new_round_;
  std::function<void(const std::string&)> on_stray_text_;
  bool alphabet_was_whole_ = false;
  std::vector<std::string> shown_rows_;  // rows 1-25, each of kTextColumns characters
  // Each row's characters and the whole picture at the last look.
  std::vector<std::string> seen_codes_;
  std::vector<std::uint8_t> seen_pixels_;
};

}  // namespace gibbetry::testing_support
