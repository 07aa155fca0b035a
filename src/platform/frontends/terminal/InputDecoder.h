// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Keys.h"

namespace gibbetry::terminal {

// One thing the player did at the keyboard: a key, or Ctrl+C (which ends the program).
struct InputEvent {
  enum class Kind { kKey, kInterrupt };
  Kind kind = Kind::kKey;
  KeyPress key{};
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Turns the bytes a terminal sends into the keys of the old keyboard. It knows the escape
// sequences of xterm-like terminals, rxvt, the Linux console and tmux, and reads UTF-8 text into
// code page 437. It does no input or output and keeps no clock: bytes that may be the start of a
// longer sequence (a lone Esc, half a sequence, half a UTF-8 character) stay pending until more
// bytes come or the caller, after a short wait with nothing more, calls Flush.
class InputDecoder {
 public:
  // Decodes the bytes after those already pending; complete keys are appended to `out`.
  void Feed(std::string_view bytes, std::vector<InputEvent>& out);
  // Nothing more came in time: a pending Esc is the Esc key, and the bytes after it are taken as
  // typed; half a UTF-8 character is dropped.
  void Flush(std::vector<InputEvent>& out);
  bool HasPending() const { return !pending_.empty(); }

 private:
  // Decodes from the start of pending_ as far as it can; with `final` nothing is left pending.
  void Decode(bool final, std::vector<InputEvent>& out);
  std::string pending_;
};

}  // namespace gibbetry::terminal
