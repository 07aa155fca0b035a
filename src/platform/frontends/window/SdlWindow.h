// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"
#include "platform/frontends/FrontEndOptions.h"
#include "platform/frontends/window/ScreenLayout.h"
#include "platform/machine/FrontEnd.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace gibbetry {

// The game's window: it shows the framebuffer through the palette at 4:3, sharp and
// letterboxed (see ScreenLayout.h), in any size the player gives it.
class SdlWindow {
 public:
  // Needs SDL's video set up; throws std::runtime_error when no window can be made.
  explicit SdlWindow(const FrontEndOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Draws the picture, with the cursor's underline over it when given, and puts it on the screen.
  // When the window still holds the last picture drawn (same size, same palette), only the text
  // rows that changed since and the row under the underline that was shown are drawn again, and
  // only what was drawn is sent to the screen.
  void Show(const ega::Framebuffer& pixels, const ega::Palette& palette, std::uint64_t version,
            const std::optional<TypingCursor>& underline);
  // Between the desktop-sized fullscreen and the window it was.
  void ToggleFullscreen();
  // What the window shows is lost (resized, uncovered, or the renderer's textures were reset):
  // the next frame draws it all.
  void Forget();

 private:
  struct Deleters {
    void operator()(SDL_Window* window) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Texture* texture) const;
  };
  // Draws the strip of the picture that starts at pixel row `top` into its place in the window,
  // and gives the window's rectangle it covers.
  SDL_Rect DrawStrip(const ega::Framebuffer& pixels, const ega::Palette& palette, const PixelRect& place, int top);
  // The streaming texture that a strip of the picture is widened into, of that size.
  SDL_Texture* Strip(PixelSize size);

  std::unique_ptr<SDL_Window, Deleters> window_;
  std::unique_ptr<SDL_Renderer, Deleters> renderer_;
  std::unique_ptr<SDL_Texture, Deleters> strip_;
  PixelSize strip_size_;
  // SDL's own renderer draws into the window's surface, which keeps its pixels from one frame to
  // the next; other renderers' frames must be drawn whole.
  bool keeps_frame_ = false;
  // What the window holds: the picture drawn (its version, pixels and palette), at which output
  // size, and the text row (0-24) whose underline is drawn over it.
  bool drawn_ = false;
  std::uint64_t drawn_version_ = 0;
  ega::Framebuffer drawn_pixels_;
  ega::Palette drawn_palette_;
  PixelSize drawn_output_;
  std::optional<int> underlined_row_;
};

}  // namespace gibbetry
