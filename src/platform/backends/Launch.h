#pragma once
#include "platform/backends/CommandLine.h"
#include "platform/core/ProgramRunner.h"

namespace gibbetry {

// Picks the back end the command line asks for, runs the program on the shared machine, writes
// what a headless run was asked to write, and returns the exit status.
int Launch(const CommandLine& line, const Program& program);

}  // namespace gibbetry
