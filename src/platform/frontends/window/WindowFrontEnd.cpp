// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/window/WindowFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/ProgramControl.h"
#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"
#include "platform/frontends/window/CursorBlink.h"
#include "platform/frontends/window/KeyTranslation.h"
#include "platform/frontends/window/Screenshots.h"
#include "platform/frontends/window/SdlWindow.h"
#include "platform/frontends/window/WindowKeys.h"
#include "platform/text/UserMessage.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/speaker/Speaker.h"

namespace gibbetry {

namespace {

// The longest single sleep; a wait without a deadline simply sleeps again.
constexpr double kLongestSleep_s = 3600;

// SDL falls back on drivers that show nothing when no display can be reached; a window there
// would wait for keys that can never come. They count only when the player asked for them.
bool OnADisplay() {
  const std::string driver = Sdl().GetCurrentVideoDriver() ? Sdl().GetCurrentVideoDriver() : "";
  if (driver != "offscreen" && driver != "dummy") return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && driver == asked;
}

class AnyKey final : public InputSink {
 public:
  void KeyPressed(KeyPress) override { pressed = true; }
  bool pressed = false;
};

}  // namespace

WindowFrontEnd::WindowFrontEnd(const FrontEndOptions& options) : options_(options) {
  if (const SdlLoad& sdl = LoadSdl(); !sdl.functions) throw std::runtime_error("the window needs " + sdl.why_missing);
  // A game that waits for a key for an hour should let the screen saver in.
  Sdl().SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // One small picture now and then needs no graphics card: SDL's own renderer draws it in a
  // few milliseconds, and starting OpenGL would cost more time and memory than the whole game
  // (a tenth of a second and a hundred megabytes with Mesa's software driver). The player's
  // SDL_RENDER_DRIVER still wins.
  Sdl().SetHint(SDL_HINT_RENDER_DRIVER, "software");
  Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot open a window: ") + SdlError());
  if (!OnADisplay()) {
    Sdl().QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open a window: there is no display");
  }
  try {
    window_ = std::make_unique<SdlWindow>(options);
  } catch (...) {
    Sdl().QuitSubSystem(SDL_INIT_VIDEO);
    throw;
  }
  Sdl().StartTextInput();
  // Opening the speaker costs nothing: it looks for a sound device only when a note is due.
  speaker_ = pacing_.OpenSpeaker(options.mute);
}

WindowFrontEnd::~WindowFrontEnd() {
  speaker_.reset();
  window_.reset();
  Sdl().QuitSubSystem(SDL_INIT_VIDEO);
  Sdl().Quit();
}

double WindowFrontEnd::NowSeconds() { return pacing_.NowSeconds(); }

// ---------------------------------------------------------------------------------------------
// Events

void WindowFrontEnd::PollInput(InputSink& sink) {
  PresentIfDue();
  SDL_Event event;
  while (Sdl().PollEvent(&event)) Handle(event, sink);
}

void WindowFrontEnd::WaitForInput(std::optional<double> deadline_s, InputSink& sink) {
  // A wait that has just timed out found no event: looking again before the next wait would
  // only read the X connection once more for nothing, at every blink.
  bool timed_out = false;
  for (;;) {
    PresentIfDue();
    bool delivered = false;
    SDL_Event event;
    while (!timed_out && Sdl().PollEvent(&event)) delivered = Handle(event, sink) || delivered;
    if (delivered) return;

    const double now_s = NowSeconds();
    if (deadline_s && now_s >= *deadline_s) return;
    double wake_s = deadline_s.value_or(now_s + kLongestSleep_s);
    if (pacing_.FrameAsked()) wake_s = std::min(wake_s, pacing_.NextFrame_s());
    if (cursor_) wake_s = std::min(wake_s, NextBlinkChange_s(now_s));
    if (wake_s <= now_s) continue;  // the frame is due now
    // Rounded up, so that a wait never ends a little early and comes straight back.
    const int timeout_ms = static_cast<int>(std::ceil((wake_s - now_s) * 1000));
    timed_out = !Sdl().WaitEventTimeout(&event, timeout_ms);
    if (!timed_out && Handle(event, sink)) return;
  }
}

bool WindowFrontEnd::Handle(const SDL_Event& event, InputSink& sink) {
  switch (event.type) {
    case SDL_QUIT:
      // Like switching the machine off between two steps.
      closed_ = true;
      throw RunStopped{0};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_->Forget();
        pacing_.AskForFrame();
      }
      return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      window_->Forget();
      pacing_.AskForFrame();
      return false;
    case SDL_KEYDOWN: return HandleKeyDown(event, sink);
    case SDL_KEYUP: swallow_text_ = false; return false;
    case SDL_TEXTINPUT: {
      if (swallow_text_) {
        swallow_text_ = false;
        return false;
      }
      const std::vector<KeyPress> keys = KeysForText(event.text.text);
      for (const KeyPress& key : keys) sink.KeyPressed(key);
      return !keys.empty();
    }
    default: return false;
  }
}

bool WindowFrontEnd::HandleKeyDown(const SDL_Event& event, InputSink& sink) {
  swallow_text_ = false;
  if (const WindowAction action = WindowActionFor(event.key.keysym); action != WindowAction::kNone) {
    // Holding a window key does it once.
    if (!event.key.repeat) Perform(action);
    swallow_text_ = true;
    return false;
  }
  const std::optional<KeyPress> key = KeyForKeyDown(event.key.keysym);
  if (!key) return false;
  sink.KeyPressed(*key);
  swallow_text_ = true;
  return true;
}

void WindowFrontEnd::Perform(WindowAction action) {
  switch (action) {
    case WindowAction::kToggleFullscreen:
      window_->ToggleFullscreen();
      pacing_.AskForFrame();
      break;
    case WindowAction::kToggleMute:
      speaker_->SetMuted(!speaker_->Muted());
      TellUser(std::string("sound ") + (speaker_->Muted() ? "off" : "on") + " (Alt+M toggles it)");
      break;
    case WindowAction::kScreenshot: TakeScreenshot(); break;
    case WindowAction::kNone: break;
  }
}

void WindowFrontEnd::TakeScreenshot() {
  try {
    const std::filesystem::path path = SaveScreenshot(options_.screenshot_folder, Pixels(), Colours());
    TellUser("screenshot saved as " + std::filesystem::absolute(path).lexically_normal().string());
  } catch (const std::exception& failure) {
    TellUser(std::string("no screenshot: ") + failure.what());
  }
}

// ---------------------------------------------------------------------------------------------
// Screen and sound

void WindowFrontEnd::ScreenChanged(const ScreenView& view) {
  Keep(view);
  pacing_.AskForFrame();
  PresentIfDue();
}

void WindowFrontEnd::Keep(const ScreenView& view) {
  shown_pixels_ = &view.pixels;
  shown_palette_ = &view.palette;
  shown_version_ = view.version;
  cursor_ = view.cursor;
}

const ega::Framebuffer& WindowFrontEnd::Pixels() const {
  static const ega::Framebuffer black;
  return shown_pixels_ ? *shown_pixels_ : black;
}

const ega::Palette& WindowFrontEnd::Colours() const {
  static const ega::Palette standard;
  return shown_palette_ ? *shown_palette_ : standard;
}

void WindowFrontEnd::PresentIfDue() {
  const double now_s = NowSeconds();
  if (cursor_ && CursorLit(now_s) != underline_shown_) pacing_.AskForFrame();
  if (pacing_.FrameDue(now_s)) Present();
}

void WindowFrontEnd::Present() {
  underline_shown_ = cursor_ && CursorLit(NowSeconds());
  window_->Show(Pixels(), Colours(), shown_version_, underline_shown_ ? cursor_ : std::nullopt);
  const double now_s = NowSeconds();
  pacing_.FrameShown(now_s);
  if (present_observer_) present_observer_(now_s);
}

void WindowFrontEnd::PlayNote(const ScheduledNote& note) { speaker_->Play(note); }

void WindowFrontEnd::Silence() { speaker_->Silence(); }

void WindowFrontEnd::ProgramFinished(const ScreenView& view) {
  if (closed_) return;
  Keep(view);
  Present();
  // Keys typed while the program was still running were meant for it, not for this screen.
  Sdl().PumpEvents();
  Sdl().FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  AnyKey sink;
  try {
    while (!sink.pressed) WaitForInput(std::nullopt, sink);
  } catch (const RunStopped&) {
    // The window was closed: that ends this screen as a key would.
  }
}

}  // namespace gibbetry
