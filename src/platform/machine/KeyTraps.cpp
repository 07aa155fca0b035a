// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/machine/KeyTraps.h"

namespace gibbetry {

// Holds up to two armed handlers, F1's in slot 0 and F12's in slot 1, and queues each taken press
// as its slot number, so the handler is looked up when the press is served, not when the key goes
// down.
std::optional<KeyTraps::Trap>& KeyTraps::Slot(int key) { return traps_[key == kTrapF1 ? 0 : 1]; }

bool KeyTraps::Arm(int key, std::function<void()> handler) {
  if (key != kTrapF1 && key != kTrapF12) return false;
  Slot(key) = Trap{Extended(key == kTrapF1 ? scan::kF1 : scan::kF12), std::move(handler)};
  return true;
}

void KeyTraps::DisarmAll() {
  for (auto& trap : traps_) trap.reset();
  waiting_.clear();
}

std::optional<std::size_t> KeyTraps::SlotOf(KeyPress key) const {
  for (std::size_t slot = 0; slot < traps_.size(); ++slot)
    if (traps_[slot] && traps_[slot]->key == key) return slot;
  return std::nullopt;
}

bool KeyTraps::IsTrapped(KeyPress key) const { return SlotOf(key).has_value(); }

bool KeyTraps::TakePress(KeyPress key) {
  const std::optional<std::size_t> slot = SlotOf(key);
  if (!slot || waiting_.size() >= kKeysHeldAhead) return false;
  waiting_.push_back(*slot);
  return true;
}

void KeyTraps::ServePending() {
  while (!waiting_.empty()) {
    std::optional<Trap>& trap = traps_[waiting_.front()];
    if (trap && trap->running) return;
    // The press leaves the queue before its handler runs, so a service call inside the handler
    // that comes back here meets the next press, not this one again.
    waiting_.pop_front();
    if (!trap) continue;
    trap->running = true;
    // Clears the mark even when the handler leaves by an exception.
    struct Finish {
      std::optional<Trap>& slot;
      ~Finish() {
        if (slot) slot->running = false;
      }
    } finish{trap};
    // Copied, so that a handler that re-arms its own trap does not destroy the running one.
    const std::function<void()> handler = trap->handler;
    handler();
  }
}

}  // namespace gibbetry
