// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <memory>

#include "platform/frontends/FrontEndOptions.h"
#include "platform/machine/FrontEnd.h"

namespace gibbetry {

// The game in a text terminal (xterm-like terminals, tmux, the Linux console, over SSH too):
// the text as characters, the graphics as block characters, keys from the terminal's escape
// sequences, and the sound on the audio device when there is one. Throws std::runtime_error
// when standard input or output is not a terminal.
std::unique_ptr<FrontEnd> CreateTerminalFrontEnd(const FrontEndOptions& options);

}  // namespace gibbetry
