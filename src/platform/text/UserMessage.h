// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string_view>

namespace gibbetry {

// Writes one line to standard error for the player: "gibbetry: " and the message, with every
// byte that is not printable escaped (a message may quote a file's bytes or the command line).
void TellUser(std::string_view message);

}  // namespace gibbetry
