// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <optional>
#include <vector>

#include "ForwardingConsole.h"
#include "GameTesting.h"
#include "platform/ConsoleServices.h"

namespace gibbetry::testing_support {

// Passes every call on to the machine's console; it notes the screen each time a timed
// pause begins, and can stand in for the random source with one fixed fraction.
class ShotConsole final : public testing_support::ForwardingConsole {
 public:
  ShotConsole(ConsoleServices& machine, const TextScreen& text, std::vector<PauseShot>& shots,
              std::optional<double> random)
      : ForwardingConsole(machine), machine_(machine), text_(text), shots_(shots), random_(random) {}

  void Pause(double seconds) override;
  double RandomFraction() override { return random_ ? *random_ : machine_.RandomFraction(); }

 private:
  ConsoleServices& machine_;
  const TextScreen& text_;
  std::vector<PauseShot>& shots_;
  std::optional<double> random_;
};

}  // namespace gibbetry::testing_support
