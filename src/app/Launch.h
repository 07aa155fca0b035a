// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "app/CommandLine.h"
#include "platform/machine/ProgramRunner.h"

namespace gibbetry {

// Picks the front end the command line asks for, runs the program on the shared machine, writes
// what a headless run was asked to write, and returns the exit status.
int Launch(const CommandLine& line, const Program& program);

}  // namespace gibbetry
