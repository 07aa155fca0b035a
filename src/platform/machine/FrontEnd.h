// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <optional>

#include "platform/Keys.h"
#include "platform/sound/NoteQueue.h"

namespace gibbetry {

namespace ega {
class Framebuffer;
class Palette;
}  // namespace ega
class TextScreen;

// The old screen's cursor while a line is typed: it stands where the next character goes and is
// drawn in the text colour. With the row full (a wrap pending) it stays on the row's last cell,
// since the next character may scroll the screen.
struct TypingCursor {
  int row = 1;
  int column = 1;
  std::uint8_t colour = 7;
  friend bool operator==(const TypingCursor&, const TypingCursor&) = default;
};

// What a front end may look at to show the screen. The pixels, palette and text are the
// machine's own: they stay valid, and always show the screen as it is now, while the machine
// runs the program, so a front end may keep them to show later instead of copying them.
struct ScreenView {
  const ega::Framebuffer& pixels;
  const ega::Palette& palette;
  const TextScreen& text;
  // Grows with every change of the picture or the cursor: a front end that has shown this
  // version need not look at the pixels again.
  std::uint64_t version;
  // None unless a line is being typed. A front end shows it over the picture, never in it.
  std::optional<TypingCursor> cursor = std::nullopt;
};

// Receives the keys that a front end has read, in the order pressed.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void KeyPressed(KeyPress key) = 0;
};

// The few things that differ between a window, a terminal, a web page and a headless run: keys
// in, the screen out, a clock, a wait, and the speaker. Everything else (screen, keyboard queue, traps,
// music queue, printer, files) is the shared machine above it.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // The front end's clock in seconds: virtual for headless runs, monotonic otherwise.
  virtual double NowSeconds() = 0;

  // Delivers the keys that have arrived, without waiting. When input can never come again (a
  // closed window, a terminal gone, Ctrl+C in the terminal) it throws RunStopped
  // (platform/ProgramControl.h), as WaitForInput does.
  virtual void PollInput(InputSink& sink) = 0;
  // Sleeps until a key arrives (and is delivered) or the deadline passes; no deadline: no limit
  // but what the front end itself must do (a frame due, the cursor's blink, a window event).
  // It may return early. When input can never come again (a used-up script, a closed window)
  // it throws RunStopped.
  virtual void WaitForInput(std::optional<double> deadline_s, InputSink& sink) = 0;
  // The screen has changed; a front end with a screen shows it (the window and the terminal at
  // most once a frame: the changes in between are shown together).
  virtual void ScreenChanged(const ScreenView& view) = 0;

  // Plays a note at its start time on this front end's clock.
  virtual void PlayNote(const ScheduledNote& note) = 0;
  // Stops the speaker and drops the notes not yet played.
  virtual void Silence() = 0;

  // The program has ended; keep its last screen readable (until a key or the window closes,
  // or left in the terminal) as this front end can.
  virtual void ProgramFinished(const ScreenView& view) = 0;
};

}  // namespace gibbetry
