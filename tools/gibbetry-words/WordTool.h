// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace gibbetry {

// The whole command line of gibbetry-words (without the program name); returns the exit
// status: 0 done, 1 refused or failed, 2 a command line it does not understand.
int RunWordTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace gibbetry
