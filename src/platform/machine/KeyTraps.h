// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

#include "platform/Keys.h"

namespace gibbetry {

// The keyboard holds this many keys ahead of the program and drops any more; the traps hold
// as many presses waiting for their handlers, so that no flood of keys can hold the game.
inline constexpr std::size_t kKeysHeldAhead = 15;

// The two hot keys. A press of an armed key is taken here instead of reaching the keyboard
// queue; each press runs its key's handler once, at the next step boundaries, in the order
// pressed. A press of a key whose handler is running waits until it ends, and so does every
// press after it; a press of the other key at the head of the queue still runs inside it.
class KeyTraps {
 public:
  // Key 1 is F1, key 31 is F12; returns false for any other key number.
  bool Arm(int key, std::function<void()> handler);
  // Forgets the handlers and the presses not yet served.
  void DisarmAll();
  bool IsTrapped(KeyPress key) const;
  // Takes a press of a trapped key; false when kKeysHeldAhead presses are already waiting and
  // this one is dropped.
  bool TakePress(KeyPress key);
  // Runs the waiting presses' handlers in order, until none is left or the next one's handler
  // is already running.
  void ServePending();

 private:
  struct Trap {
    KeyPress key;
    std::function<void()> handler;
    bool running = false;
  };
  std::optional<Trap>& Slot(int key);
  std::optional<std::size_t> SlotOf(KeyPress key) const;
  std::array<std::optional<Trap>, 2> traps_{};
  std::deque<std::size_t> waiting_;  // the slot of each press not yet served, oldest first
};

}  // namespace gibbetry
