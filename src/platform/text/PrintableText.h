// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>
#include <string_view>

namespace gibbetry {

// `text` made safe to write to a terminal: printable characters (ASCII and well-formed UTF-8
// outside the control ranges) as they are, a backslash doubled, and every other byte as \xNN,
// so that text from a file or the command line can never send an escape sequence.
std::string PrintableText(std::string_view text);

// One line for the player on standard error: "gibbetry: ", the message made printable, a line
// end. Every message of the game is written as such a line.
std::string UserMessageLine(std::string_view message);

}  // namespace gibbetry
