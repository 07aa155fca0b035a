// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/machine/ProgramRunner.h"

#include "platform/ProgramControl.h"

namespace gibbetry {

namespace {

// One run of the program; returns the exit status, or nothing when it asked for a restart.
std::optional<int> RunOnce(Machine& machine, const Program& program) {
  try {
    try {
      program(machine, machine);
      machine.AbandonFiles();
      return 0;
    } catch (const RuntimeError& failure) {
      // A failure outside every service call still gets the platform's report.
      machine.FatalReport(failure);
    }
  } catch (const ProgramRestarted&) {
    return std::nullopt;
  } catch (const ProgramEnded& ended) {
    return ended.exit_status;
  } catch (const RunStopped& stopped) {
    // Like switching the machine off between two steps: output not yet in place is dropped.
    machine.AbandonFiles();
    return stopped.exit_status;
  }
  return 1;
}

}  // namespace

int RunProgram(Machine& machine, FrontEnd& front_end, const Program& program) {
  std::optional<int> status = RunOnce(machine, program);
  while (!status) {
    machine.ResetForRestart();
    status = RunOnce(machine, program);
  }
  front_end.ProgramFinished(machine.View());
  return *status;
}

}  // namespace gibbetry
