#pragma once
#include <cstdint>
#include <optional>

#include "platform/backends/Backend.h"

namespace gibbetry {

// The old screen's cursor while a line is typed: an underline on the two lowest pixel rows of
// the cell where the next character goes, in the text colour, blinking on and off every
// 16 frames of the 60 Hz screen. It is drawn over the picture, never into it.
struct TextCursor {
  int row = 1;
  int column = 1;
  std::uint8_t colour = 7;
  friend bool operator==(const TextCursor&, const TextCursor&) = default;
};

// The cursor that the screen shows: none unless a line is being typed. With the row full (a
// wrap pending) it stays on the row's last cell, since the next character may scroll the screen.
std::optional<TextCursor> TypingCursor(const ScreenView& view);

// Whether the blinking underline is lit at this time on the back end's clock, and the next
// moment at which that changes.
bool CursorLit(double now_s);
double NextBlinkChange_s(double now_s);

}  // namespace gibbetry
