// SPDX-License-Identifier: GPL-2.0-or-later
#include <unistd.h>

#include "platform/frontends/FrontEndTable.h"
#include "platform/frontends/terminal/TerminalFrontEnd.h"

namespace gibbetry {

// The terminal's line of the front-end table, registered by this folder's CMakeLists.txt.
FrontEndEntry TerminalFrontEndEntry() {
  return FrontEndEntry{"terminal", "this terminal, when standard input and output are one",
                       [] { return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0; }, CreateTerminalFrontEnd};
}

}  // namespace gibbetry
