// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace gibbetry {

// These are thrown to leave the game's flow and are caught only at the very top,
// so that every destructor on the way runs (files closed, terminal restored).

// The program ended itself (EndProgram, or the fatal report).
struct ProgramEnded {
  int exit_status = 0;
};

// The player chose to play again: start-up runs afresh with nothing kept.
struct ProgramRestarted {};

// The front end ended the run from outside the game's flow: a headless script was used up
// or reached {stop}, virtual time ran out, or the window was closed.
struct RunStopped {
  int exit_status = 0;
};

}  // namespace gibbetry
