#include <unistd.h>

#include "platform/frontends/FrontEndTable.h"
#include "platform/frontends/terminal/TerminalFrontEnd.h"

namespace gibbetry {

FrontEndEntry TerminalFrontEndEntry() {
  return FrontEndEntry{"terminal", "this terminal, when standard input and output are one",
                       [] { return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0; }, CreateTerminalFrontEnd};
}

}  // namespace gibbetry
