#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/backends/Backend.h"
#include "platform/backends/BackendOptions.h"
#include "platform/backends/sdl/TextCursor.h"
#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"

union SDL_Event;

namespace gibbetry {

class SdlWindow;
class SdlSpeaker;
enum class WindowAction;

// The game in a window with the PC speaker's sound, on SDL2. It shows the frames the machine
// gives it (at most one a frame) with the blinking cursor while a line is typed, turns SDL's key
// events into the old keyboard's keys, sleeps in SDL between events (waking for the blink),
// plays the notes, and ends the run when the window is closed.
class SdlBackend final : public Backend {
 public:
  // Throws std::runtime_error when no window can be opened. A missing sound device is only
  // reported on stderr.
  SdlBackend(const BackendOptions& options, PrinterSink* printer);
  ~SdlBackend() override;

  double NowSeconds() override;
  std::uint32_t SecondsSinceMidnight() override;
  void PollInput(InputSink& sink) override;
  void WaitForInput(std::optional<double> deadline_s, InputSink& sink) override;
  void ScreenChanged(const ScreenView& view) override;
  void PlayNote(const ScheduledNote& note) override;
  void Silence() override;
  PrinterSink* Printer() override { return printer_; }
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
  void PresentIfDue();
  void Present();
  // The speaker, made on first use.
  SdlSpeaker& Speaker();

  std::chrono::steady_clock::time_point started_;
  BackendOptions options_;
  PrinterSink* printer_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlSpeaker> speaker_;  // see Speaker()
  // The picture last given, kept for the frame still to show, redrawing and screenshots.
  ega::Framebuffer shown_pixels_;
  ega::Palette shown_palette_;
  // The cursor kept with the picture (none when no line is typed), and whether the frame on the
  // screen shows its underline lit.
  std::optional<TextCursor> cursor_;
  bool underline_shown_ = false;
  bool frame_pending_ = false;
  double next_frame_s_ = 0;
  // The text that a key already taken as a key press or a window key may type as well (Alt+S
  // types an "s" on X11) is not for the game.
  bool swallow_text_ = false;
  bool closed_ = false;
  std::function<void(double)> present_observer_;
};

// The window back end, for the launcher.
std::unique_ptr<Backend> CreateSdlBackend(const BackendOptions& options, PrinterSink* printer);

}  // namespace gibbetry
