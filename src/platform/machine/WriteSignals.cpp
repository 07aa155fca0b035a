// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/machine/WriteSignals.h"

#include <csignal>

namespace gibbetry {

// The setting holds process-wide, and programs started from here inherit it.
void LetWritesPastTheSizeLimitFail() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace gibbetry
