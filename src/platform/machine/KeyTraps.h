#pragma once
#include <array>
#include <functional>
#include <optional>

#include "platform/Keys.h"

namespace gibbetry {

// The two hot keys. A press of an armed key is noted here instead of reaching the keyboard
// queue; its handler runs at the next step boundary. While a handler runs, a press of its own
// key is remembered and served once after it; the other key's handler may still run inside it.
class KeyTraps {
 public:
  // Key 1 is F1, key 31 is F12; returns false for any other key number.
  bool Arm(int key, std::function<void()> handler);
  void DisarmAll();
  // Takes the press when its key is armed.
  bool TakePress(KeyPress key);
  // Runs every pending handler that is not already running, until none is left.
  void ServePending();

 private:
  struct Trap {
    KeyPress key;
    std::function<void()> handler;
    bool pending = false;
    bool running = false;
  };
  std::optional<Trap>& Slot(int key);
  std::array<std::optional<Trap>, 2> traps_{};
};

}  // namespace gibbetry
