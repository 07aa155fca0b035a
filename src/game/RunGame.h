// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/ConsoleServices.h"
#include "platform/DeviceServices.h"

namespace gibbetry {

// One run of the program: start-up, then rounds without end. Leaves only by the
// ProgramEnded or ProgramRestarted exceptions of the machine.
[[noreturn]] void RunGame(ConsoleServices& console, DeviceServices& devices);

}  // namespace gibbetry
