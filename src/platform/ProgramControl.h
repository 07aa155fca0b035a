// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace gibbetry {

// These are thrown to leave the game's flow and are caught only by RunProgram
// (platform/machine/ProgramRunner.h), so that every destructor on the way runs (files closed,
// terminal restored).

// The program ended itself (EndProgram, or the fatal report).
struct ProgramEnded {
  int exit_status = 0;
};

// The player chose to play again (RestartProgram): the machine is reset (no open file, no trap,
// no error trap, no music, default settings) and the program starts afresh. The screen and the
// keys already typed stay.
struct ProgramRestarted {};

// The front end can take no more input, so it stops the run from outside the game's flow, as if
// the machine were switched off between two steps (output not yet in place is dropped): a
// headless script was used up or reached {stop}, its virtual time ran out, the window was
// closed, the terminal went away or was taken by another process group, Ctrl+C was typed in the
// terminal, or the page asked for a new game. It is thrown from FrontEnd::PollInput and
// WaitForInput, where a front end learns of it.
struct RunStopped {
  int exit_status = 0;
};

}  // namespace gibbetry
