// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <getopt.h>

#include <string>
#include <vector>

namespace gibbetry {

// The arguments (after the program's name) as getopt_long reads them, behind `program`, with
// getopt's scan started afresh and its own messages off: the programs word their own. getopt
// keeps no copy and may reorder the pointers it is lent, never the strings, so `arguments` are
// lent as they are and must outlive the scan.
inline std::vector<char*> StartGetopt(const char* program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  opterr = 0;
  optind = 0;
  return argv;
}

}  // namespace gibbetry
