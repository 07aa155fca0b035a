// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <optional>
#include <string>

#include "platform/frontends/terminal/ColourMode.h"
#include "platform/frontends/terminal/TerminalFrame.h"

namespace gibbetry::terminal {

// Turns frames into the bytes that show them: cursor moves, colours and UTF-8 characters, for
// the cells that differ from what the terminal already shows, and the terminal's own cursor as
// a blinking underline where the frame has one (hidden otherwise). Every character comes from a
// frame's glyphs; none is a control code.
class FrameWriter {
 public:
  explicit FrameWriter(ColourMode mode) : mode_(mode) {}

  // The bytes that make the terminal show `frame` at `layout`: the whole frame after a clear the
  // first time, after Forget and when the layout changed; the changed cells otherwise.
  std::string Update(const TerminalFrame& frame, const FrameLayout& layout);
  // What the terminal shows is no longer known (it was resized, resumed or written over).
  void Forget() { shown_.reset(); }

 private:
  std::string ChangedCells(const TerminalFrame& frame, const FrameLayout& layout, bool whole) const;

  ColourMode mode_;
  std::optional<TerminalFrame> shown_;
  FrameLayout shown_layout_{};
  bool cursor_shown_ = false;
};

}  // namespace gibbetry::terminal
