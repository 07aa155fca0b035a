#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/backends/BackendOptions.h"
#include "platform/backends/sdl/TextCursor.h"
#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace gibbetry {

// The game's window: it shows the framebuffer through the palette at 4:3, sharp and
// letterboxed (see ScreenLayout.h), in any size the player gives it.
class SdlWindow {
 public:
  // Needs SDL's video set up; throws std::runtime_error when no window can be made.
  explicit SdlWindow(const BackendOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Draws the picture, with the cursor's underline over it when given, and puts it on the screen.
  void Show(const ega::Framebuffer& pixels, const ega::Palette& palette, const std::optional<TextCursor>& underline);
  // Between the desktop-sized fullscreen and the window it was.
  void ToggleFullscreen();

 private:
  struct Deleters {
    void operator()(SDL_Window* window) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Texture* texture) const;
  };
  void Upload(const ega::Framebuffer& pixels, const ega::Palette& palette, const std::optional<TextCursor>& underline);
  // The texture each pixel is widened into, remade when the window's size asks for another.
  SDL_Texture* WidenedTexture(int width, int height);

  std::unique_ptr<SDL_Window, Deleters> window_;
  std::unique_ptr<SDL_Renderer, Deleters> renderer_;
  std::unique_ptr<SDL_Texture, Deleters> picture_;
  std::unique_ptr<SDL_Texture, Deleters> widened_;
  int widened_width_ = 0;
  int widened_height_ = 0;
};

}  // namespace gibbetry
