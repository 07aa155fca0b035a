// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace gibbetry {

// What one level of gibbetry-words' command line says: the tool's own, before a command, or a
// command's, after it.
struct ToolOptions {
  bool show_help = false;
  bool show_version = false;
  std::vector<std::string> operands;
};

// Parses `arguments` with getopt_long, as the game parses its own: -h, --help and --version,
// whole names only, and -- before operands that only look like options. With `stop_at_operand`
// the options end at the first operand (the command, whose own options follow it); without it
// they may stand anywhere among the operands. Throws std::invalid_argument naming the argument
// at fault.
ToolOptions ParseToolOptions(const std::vector<std::string>& arguments, bool stop_at_operand);

}  // namespace gibbetry
