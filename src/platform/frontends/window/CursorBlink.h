// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace gibbetry {

// The typing cursor (see TypingCursor) is an underline on the two lowest pixel rows of its
// cell, blinking on and off every 16 frames of the old 60 Hz screen.

// Whether the blinking underline is lit at this time on the front end's clock, and the next
// moment at which that changes.
bool CursorLit(double now_s);
double NextBlinkChange_s(double now_s);

}  // namespace gibbetry
