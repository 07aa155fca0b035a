// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>

#include "platform/ConsoleServices.h"
#include "platform/DeviceServices.h"
#include "platform/machine/FrontEnd.h"
#include "platform/machine/Machine.h"

namespace gibbetry {

using Program = std::function<void(ConsoleServices&, DeviceServices&)>;

// Runs the program on the machine until it ends, starting it afresh after every restart, and
// returns the exit status. A program that simply returns (a routine under test) ends with 0.
int RunProgram(Machine& machine, FrontEnd& front_end, const Program& program);

}  // namespace gibbetry
