#pragma once
#include <cstdint>
#include <optional>

#include "platform/Keys.h"
#include "platform/sound/NoteQueue.h"

namespace gibbetry {

// The longest wait of a key read that finds no key.
inline constexpr double kIdleWait_s = 0.05;

namespace ega {
class Framebuffer;
class Palette;
}  // namespace ega
class TextScreen;
class PrinterSink;

// What a back end may look at to show the screen. `version` grows with every change.
struct ScreenView {
  const ega::Framebuffer& pixels;
  const ega::Palette& palette;
  const TextScreen& text;
  std::uint64_t version;
  // A line is being typed: a back end shows the old blinking cursor at the text cursor
  // (text.Row(), text.Column()), over the picture, never in it.
  bool typing = false;
};

// Receives the keys that a back end has read, in the order pressed.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void KeyPressed(KeyPress key) = 0;
};

// The few things that differ between a window, a terminal and a headless run. Everything else
// (screen, keyboard queue, traps, music queue, files) is the shared machine above it.
class Backend {
 public:
  virtual ~Backend() = default;

  // The back end's clock in seconds: virtual for headless runs, monotonic otherwise.
  virtual double NowSeconds() = 0;
  // The time of day in seconds since midnight, for seeding the random source.
  virtual std::uint32_t SecondsSinceMidnight() = 0;

  // Delivers the keys that have arrived, without waiting.
  virtual void PollInput(InputSink& sink) = 0;
  // Sleeps until a key arrives (and is delivered) or the deadline passes; no deadline: no limit.
  // It may return early. When input can never come again (a used-up script, a closed window)
  // it throws RunStopped.
  virtual void WaitForInput(std::optional<double> deadline_s, InputSink& sink) = 0;
  // The wait of a key read that found nothing: a short sleep that a key cuts short, so that the
  // game's polling loop costs nothing and the game goes on between keys. `again`: no key came
  // and the program did nothing since its last empty read but read once more, so it is waiting
  // for a key (a headless run whose script is used up ends there).
  virtual void IdleWait(InputSink& sink, [[maybe_unused]] bool again) {
    WaitForInput(NowSeconds() + kIdleWait_s, sink);
  }

  // The screen has changed; a real back end shows it (at most once a frame).
  virtual void ScreenChanged(const ScreenView& view) = 0;

  // Plays a note at its start time on this back end's clock.
  virtual void PlayNote(const ScheduledNote& note) = 0;
  // Stops the speaker and drops the notes not yet played.
  virtual void Silence() = 0;

  // The printer, or null when none is there.
  virtual PrinterSink* Printer() = 0;

  // The program has ended; keep its last screen readable (until a key or the window closes,
  // or left in the terminal) as this back end can.
  virtual void ProgramFinished(const ScreenView& view) = 0;
};

}  // namespace gibbetry
