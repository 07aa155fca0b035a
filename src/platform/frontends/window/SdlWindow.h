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
  // The picture of a version already drawn is not drawn again.
  void Show(const ega::Framebuffer& pixels, const ega::Palette& palette, std::uint64_t version,
            const std::optional<TypingCursor>& underline);
  // Between the desktop-sized fullscreen and the window it was.
  void ToggleFullscreen();
  // The kept scaled picture is lost (the renderer's targets were reset): the next frame draws anew.
  void Forget() { scaled_drawn_ = false; }

 private:
  struct Deleters {
    void operator()(SDL_Window* window) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Texture* texture) const;
  };
  void Upload(const ega::Framebuffer& pixels, const ega::Palette& palette);
  // The picture at its size in the window, kept between frames; null without render targets.
  SDL_Texture* ScaledTexture(int width, int height);
  // The uploaded picture scaled into `destination` of `target` (null: the window).
  void DrawPicture(SDL_Texture* target, const SDL_Rect& destination);

  std::unique_ptr<SDL_Window, Deleters> window_;
  std::unique_ptr<SDL_Renderer, Deleters> renderer_;
  std::unique_ptr<SDL_Texture, Deleters> picture_;
  std::unique_ptr<SDL_Texture, Deleters> scaled_;
  PixelSize scaled_size_;
  // The version of the picture that the scaled texture holds, when it holds anything.
  bool scaled_drawn_ = false;
  std::uint64_t drawn_version_ = 0;
};

}  // namespace gibbetry
