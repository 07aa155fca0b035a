// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/frontends/FramePacing.h"
#include "platform/frontends/FrontEndOptions.h"
#include "platform/machine/FrontEnd.h"

union SDL_Event;

namespace gibbetry {

class SdlWindow;
class Speaker;
enum class WindowAction;

// The game in a window with the PC speaker's sound, on SDL2. It shows the frames the machine
// gives it (at most one a frame) with the blinking cursor while a line is typed, turns SDL's key
// events into the old keyboard's keys, sleeps in SDL between events (waking for the blink),
// plays the notes, and ends the run when the window is closed.
class WindowFrontEnd final : public FrontEnd {
 public:
  // Throws std::runtime_error when no window can be opened. A missing sound device is only
  // reported on stderr.
  explicit WindowFrontEnd(const FrontEndOptions& options);
  ~WindowFrontEnd() override;

  double NowSeconds() override;
  void PollInput(InputSink& sink) override;
  void WaitForInput(std::optional<double> deadline_s, InputSink& sink) override;
  void ScreenChanged(const ScreenView& view) override;
  void PlayNote(const ScheduledNote& note) override;
  void Silence() override;
  void ProgramFinished(const ScreenView& view) override;

  // Called with the clock's time after each frame has been put on the screen, for measuring
  // how soon a key shows.
  void ObservePresents(std::function<void(double now_s)> observer) { present_observer_ = std::move(observer); }

 private:
  // Handles one event; true when it delivered a key. Throws RunStopped when the window closes.
  bool Handle(const SDL_Event& event, InputSink& sink);
  bool HandleKeyDown(const SDL_Event& event, InputSink& sink);
  void Perform(WindowAction action);
  void TakeScreenshot();
  void Keep(const ScreenView& view);
  // The machine's picture, or a black screen before it has given one.
  const ega::Framebuffer& Pixels() const;
  const ega::Palette& Colours() const;
  void PresentIfDue();
  void Present();

  FramePacing pacing_;
  FrontEndOptions options_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<Speaker> speaker_;
  // The machine's picture (none before it has given one), read for the frame still to show,
  // redrawing and screenshots, and the version last given.
  const ega::Framebuffer* shown_pixels_ = nullptr;
  const ega::Palette* shown_palette_ = nullptr;
  std::uint64_t shown_version_ = 0;
  // The cursor kept with the picture (none when no line is typed), and whether the frame on the
  // screen shows its underline lit.
  std::optional<TypingCursor> cursor_;
  bool underline_shown_ = false;
  // The text that a key already taken as a key press or a window key may type as well (Alt+S
  // types an "s" on X11) is not for the game.
  bool swallow_text_ = false;
  bool closed_ = false;
  std::function<void(double)> present_observer_;
};

}  // namespace gibbetry
