// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace gibbetry::terminal {

struct TerminalSize {
  int columns = 80;
  int rows = 25;
};

// Takes the terminal for the game and always gives it back as it was. While it is held: raw
// input (no echo, no line editing, no signals from keys), the alternate screen, no cursor, no
// line wrap, and the program's own messages on standard error kept aside so that they do not
// scribble over the picture (they are written out when the terminal is given back). It is given
// back by the destructor, by Release, at exit(), and by the handlers of SIGINT, SIGTERM, SIGHUP,
// SIGQUIT and the crash signals, which then raise the signal again; the settings are put back
// even by a process that is no longer in the terminal's foreground, and within half a second
// even by a terminal that takes no output. Output the terminal has not sent yet is dropped then,
// so that even a slow terminal gets the sequences that give its screen back. A stop from outside
// (SIGTSTP) gives the terminal back before stopping; every SIGCONT takes it again, or puts the
// raw settings back after a stop that could not be caught (SIGSTOP). Only one guard can exist at
// a time.
class TerminalGuard {
 public:
  // Throws std::runtime_error when standard input or output is not a terminal.
  TerminalGuard();
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // Gives the terminal back now (the normal screen, the old settings, the kept messages) and
  // removes the handlers.
  void Release();

  // A descriptor that becomes readable when the terminal was resized or the program resumed.
  int WakeDescriptor() const;
  // True once after the terminal was resized or the program resumed: the screen must be drawn
  // afresh.
  bool TakeRedrawRequest();
  TerminalSize Size() const;
  // False once another process group has taken the terminal (the shell that started the game
  // was killed, and the shell above it took the terminal back).
  bool StillOurs() const;

 private:
  bool released_ = false;
};

}  // namespace gibbetry::terminal
