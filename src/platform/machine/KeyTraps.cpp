#include "platform/machine/KeyTraps.h"

namespace gibbetry {

std::optional<KeyTraps::Trap>& KeyTraps::Slot(int key) { return traps_[key == kTrapF1 ? 0 : 1]; }

bool KeyTraps::Arm(int key, std::function<void()> handler) {
  if (key != kTrapF1 && key != kTrapF12) return false;
  Slot(key) = Trap{Extended(key == kTrapF1 ? scan::kF1 : scan::kF12), std::move(handler)};
  return true;
}

void KeyTraps::DisarmAll() {
  for (auto& trap : traps_) trap.reset();
}

bool KeyTraps::TakePress(KeyPress key) {
  for (auto& trap : traps_) {
    if (trap && trap->key == key) {
      trap->pending = true;
      return true;
    }
  }
  return false;
}

void KeyTraps::ServePending() {
  for (bool served = true; served;) {
    served = false;
    for (auto& trap : traps_) {
      if (!trap || !trap->pending || trap->running) continue;
      trap->pending = false;
      trap->running = true;
      struct Finish {
        std::optional<Trap>& slot;
        ~Finish() {
          if (slot) slot->running = false;
        }
      } finish{trap};
      // Copied, so that a handler that re-arms its own trap does not destroy the running one.
      const std::function<void()> handler = trap->handler;
      handler();
      served = true;
    }
  }
}

}  // namespace gibbetry
